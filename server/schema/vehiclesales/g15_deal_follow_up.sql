-- The deal card's follow-up tab: financing, insurance and registration administration
-- steps, vehicle tracking dates, importer data and the importer's own report, storage and
-- codes; the VISTA order record's columns; the stock financing types; and the demo deals'
-- follow-up.

ALTER TABLE vehicle_order ADD COLUMN fin_contract_date DATE;
ALTER TABLE vehicle_order ADD COLUMN fin_send_to_financier_date DATE;
ALTER TABLE vehicle_order ADD COLUMN fin_credit_payment_date DATE;
ALTER TABLE vehicle_order ADD COLUMN fin_missing_doc_wait_date DATE;
ALTER TABLE vehicle_order ADD COLUMN fin_missing_doc_notify_date DATE;
ALTER TABLE vehicle_order ADD COLUMN fin_missing_doc_done_date DATE;
ALTER TABLE vehicle_order ADD COLUMN fin_acceptance_wait_date DATE;
ALTER TABLE vehicle_order ADD COLUMN fin_acceptance_done_date DATE;
ALTER TABLE vehicle_order ADD COLUMN fin_acceptance_notify_date DATE;
ALTER TABLE vehicle_order ADD COLUMN fin_contract_number VARCHAR2(100);
ALTER TABLE vehicle_order ADD COLUMN ins_tpi_contract_date DATE;
ALTER TABLE vehicle_order ADD COLUMN ins_tpi_contract_number VARCHAR2(100);
ALTER TABLE vehicle_order ADD COLUMN ins_casco_contract_date DATE;
ALTER TABLE vehicle_order ADD COLUMN ins_casco_contract_number VARCHAR2(100);
ALTER TABLE vehicle_order ADD COLUMN ins_memo VARCHAR2(2000);
ALTER TABLE vehicle_order ADD COLUMN vhc_documents_done_date DATE;
ALTER TABLE vehicle_order ADD COLUMN vhc_documents_notify_date DATE;
ALTER TABLE vehicle_order ADD COLUMN vhc_licence_done_date DATE;
ALTER TABLE vehicle_order ADD COLUMN vhc_licence_notify_date DATE;
ALTER TABLE vehicle_order ADD COLUMN vhc_green_card_done_date DATE;
ALTER TABLE vehicle_order ADD COLUMN vhc_green_card_notify_date DATE;
ALTER TABLE vehicle_order ADD COLUMN vhc_genuineness_done_date DATE;
ALTER TABLE vehicle_order ADD COLUMN vhc_genuineness_notify_date DATE;
ALTER TABLE vehicle_order ADD COLUMN vhc_office_regist_done_date DATE;
ALTER TABLE vehicle_order ADD COLUMN vhc_office_regist_notify_date DATE;
ALTER TABLE vehicle_order ADD COLUMN vhc_installation_memo VARCHAR2(2000);
ALTER TABLE vehicle_order ADD COLUMN order_date DATE;
ALTER TABLE vehicle_order ADD COLUMN confirmation_date DATE;
ALTER TABLE vehicle_order ADD COLUMN expected_arrival_date DATE;
ALTER TABLE vehicle_order ADD COLUMN compound_in_date DATE;
ALTER TABLE vehicle_order ADD COLUMN compound_out_date DATE;
ALTER TABLE vehicle_order ADD COLUMN importer_request_date DATE;
ALTER TABLE vehicle_order ADD COLUMN accompanying_doc_request_date DATE;
ALTER TABLE vehicle_order ADD COLUMN dealer_delivery_date DATE;
ALTER TABLE vehicle_order ADD COLUMN customer_notification_date DATE;
ALTER TABLE vehicle_order ADD COLUMN reporting_date DATE;
ALTER TABLE vehicle_order ADD COLUMN closing_date DATE;
ALTER TABLE vehicle_order ADD COLUMN product_request_planned_date DATE;
ALTER TABLE vehicle_order ADD COLUMN product_request_confirm_date DATE;
ALTER TABLE vehicle_order ADD COLUMN test_vehicle_sign_in_date DATE;
ALTER TABLE vehicle_order ADD COLUMN test_vehicle_sign_out_date DATE;
ALTER TABLE vehicle_order ADD COLUMN order_type VARCHAR2(30);
ALTER TABLE vehicle_order ADD COLUMN showroom_indicator VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN showroom_date_from DATE;
ALTER TABLE vehicle_order ADD COLUMN showroom_date_to DATE;
ALTER TABLE vehicle_order ADD COLUMN demo_indicator VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN demo_date_from DATE;
ALTER TABLE vehicle_order ADD COLUMN demo_date_to DATE;
ALTER TABLE vehicle_order ADD COLUMN exchange_indicator VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN exchange_date_from DATE;
ALTER TABLE vehicle_order ADD COLUMN exchange_date_to DATE;
ALTER TABLE vehicle_order ADD COLUMN fleet_indicator VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN importer_visible_indicator VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN commercial_vehicle_indicator VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN coc_exists VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN required_transport_applied VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN remove_protective_foil VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN manufacture_location VARCHAR2(100);
ALTER TABLE vehicle_order ADD COLUMN remove_protective_foil_memo VARCHAR2(2000);
ALTER TABLE vehicle_order ADD COLUMN memo_for_dealer VARCHAR2(2000);
ALTER TABLE vehicle_order ADD COLUMN importer_fleet_memo VARCHAR2(2000);
ALTER TABLE vehicle_order ADD COLUMN transportation_memo VARCHAR2(2000);
ALTER TABLE vehicle_order ADD COLUMN discount_memo VARCHAR2(2000);
ALTER TABLE vehicle_order ADD COLUMN tartozek_memo VARCHAR2(2000);
ALTER TABLE vehicle_order ADD COLUMN importer_sell_channel VARCHAR2(100);
ALTER TABLE vehicle_order ADD COLUMN factory_invoice_prf_date DATE;
ALTER TABLE vehicle_order ADD COLUMN first_compound_in DATE;
ALTER TABLE vehicle_order ADD COLUMN first_compound_out DATE;
ALTER TABLE vehicle_order ADD COLUMN second_compound_in DATE;
ALTER TABLE vehicle_order ADD COLUMN second_compound_out DATE;
ALTER TABLE vehicle_order ADD COLUMN dealer_invoice_prf_date DATE;
ALTER TABLE vehicle_order ADD COLUMN dlr_report_invoice_date DATE;
ALTER TABLE vehicle_order ADD COLUMN dlr_pdi_date DATE;
ALTER TABLE vehicle_order ADD COLUMN dlr_report_customer INTEGER;
ALTER TABLE vehicle_order ADD COLUMN dlr_report_contract_date DATE;
ALTER TABLE vehicle_order ADD COLUMN dlr_report_release_date DATE;
ALTER TABLE vehicle_order ADD COLUMN dlr_report_reporting_date DATE;
ALTER TABLE vehicle_order ADD COLUMN dlr_report_customer_memo VARCHAR2(100);
ALTER TABLE vehicle_order ADD COLUMN dlr_report_invoice_number VARCHAR2(100);
ALTER TABLE vehicle_order ADD COLUMN dlr_report_inv_car_value NUMBER;
ALTER TABLE vehicle_order ADD COLUMN dlr_report_inv_accesrs_value NUMBER;
ALTER TABLE vehicle_order ADD COLUMN dlr_report_cus_firm_flag INTEGER;
ALTER TABLE vehicle_order ADD COLUMN dlr_report_cus_sale_type INTEGER;
ALTER TABLE vehicle_order ADD COLUMN dlr_customer_status INTEGER;
ALTER TABLE vehicle_order ADD COLUMN dlr_expected_release_date DATE;
ALTER TABLE vehicle_order ADD COLUMN dlr_expected_release_memo VARCHAR2(2000);
ALTER TABLE vehicle_order ADD COLUMN fincorp_comminication_memo VARCHAR2(2000);
ALTER TABLE vehicle_order ADD COLUMN imp_cc_memo VARCHAR2(2000);
ALTER TABLE vehicle_order ADD COLUMN lagermax_regist_date DATE;
ALTER TABLE vehicle_order ADD COLUMN lagermax_intrastat_date DATE;
ALTER TABLE vehicle_order ADD COLUMN derogation_flg VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN type_approval_number VARCHAR2(100);
ALTER TABLE vehicle_order ADD COLUMN retail_cus_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN payer_owner_differs_indicator VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN handicapped_coupon_indicator VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN delete_reason_memo VARCHAR2(2000);
ALTER TABLE vehicle_order ADD COLUMN tarolasi_lokator VARCHAR2(100);
ALTER TABLE vehicle_order ADD COLUMN tarolasi_kodszam VARCHAR2(100);
ALTER TABLE vehicle_order ADD COLUMN ncar_finance_type_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN finance_clearing_date DATE;
ALTER TABLE vehicle_order ADD COLUMN colour_id_code VARCHAR2(100);
ALTER TABLE vehicle_order ADD COLUMN order_code VARCHAR2(100);
ALTER TABLE vehicle_order ADD COLUMN score INTEGER;
ALTER TABLE vistaotd ADD COLUMN vin VARCHAR2(40);
ALTER TABLE vistaotd ADD COLUMN dealerordernumber VARCHAR2(40);
ALTER TABLE vistaotd ADD COLUMN dealerorderdate DATE;
ALTER TABLE vistaotd ADD COLUMN dealerordertype VARCHAR2(40);
ALTER TABLE vistaotd ADD COLUMN dealerpriority VARCHAR2(40);
ALTER TABLE vistaotd ADD COLUMN eocfeasibility VARCHAR2(40);
ALTER TABLE vistaotd ADD COLUMN receivingdealercode VARCHAR2(40);
ALTER TABLE vistaotd ADD COLUMN deliverydealercode VARCHAR2(40);
ALTER TABLE vistaotd ADD COLUMN svocode VARCHAR2(40);
ALTER TABLE vistaotd ADD COLUMN cvdblocation VARCHAR2(40);
ALTER TABLE vistaotd ADD COLUMN delaycode VARCHAR2(40);
ALTER TABLE vistaotd ADD COLUMN delayenddate DATE;
ALTER TABLE vistaotd ADD COLUMN statuscode VARCHAR2(40);
ALTER TABLE vistaotd ADD COLUMN buildscheduledate DATE;
ALTER TABLE vistaotd ADD COLUMN buildsegmenteddate DATE;
ALTER TABLE vistaotd ADD COLUMN etadate DATE;
ALTER TABLE vistaotd ADD COLUMN etaweekenddate DATE;
ALTER TABLE vistaotd ADD COLUMN assemblyofflinedate DATE;
ALTER TABLE vistaotd ADD COLUMN dealerdeliverydate DATE;
ALTER TABLE vistaotd ADD COLUMN gatereleasedate DATE;
ALTER TABLE vistaotd ADD COLUMN compoundentrydate DATE;
ALTER TABLE vistaotd ADD COLUMN compoundexitdate DATE;
ALTER TABLE vistaotd ADD COLUMN dealercanceldate DATE;
ALTER TABLE vistaotd ADD COLUMN documentdate DATE;
ALTER TABLE vistaotd ADD COLUMN fleetopnumber VARCHAR2(40);
ALTER TABLE vistaotd ADD COLUMN retailsalesprocessdate DATE;
ALTER TABLE vistaotd ADD COLUMN retaildealerdate DATE;
ALTER TABLE vistaotd ADD COLUMN contractnumber VARCHAR2(40);
ALTER TABLE vistaotd ADD COLUMN retailadvicereceiptdate DATE;
ALTER TABLE vistaotd ADD COLUMN build_details VARCHAR2(2000);

INSERT INTO code_list VALUES ('ncar_finance_type', 1, 'SAJAT', 'Saját finanszírozás', NULL);
INSERT INTO code_list VALUES ('ncar_finance_type', 2, 'BANK', 'Banki készletfinanszírozás', NULL);
INSERT INTO code_list VALUES ('ncar_finance_type', 3, 'IMP', 'Importőri finanszírozás', NULL);

-- The contracted fleet deal: ordered, confirmed and through the compound, financing and
-- both insurances contracted, parked at its storage place.
UPDATE vehicle_order SET order_date = '2025-01-08 00:00:00', confirmation_date = '2025-01-10 00:00:00',
       expected_arrival_date = '2025-03-14 00:00:00', compound_in_date = '2025-03-03 00:00:00',
       compound_out_date = '2025-03-12 00:00:00', dealer_delivery_date = '2025-03-14 00:00:00',
       fin_contract_date = '2025-02-20 00:00:00', fin_contract_number = 'MB-2025/0412',
       fin_send_to_financier_date = '2025-02-18 00:00:00', ins_tpi_contract_date = '2025-03-20 00:00:00',
       ins_tpi_contract_number = 'GEN-88412907', ins_casco_contract_date = '2025-03-20 00:00:00',
       ins_casco_contract_number = 'ALZ-55120394', order_type = 'Flotta', fleet_indicator = 'y',
       tarolasi_lokator = 'B-12', tarolasi_kodszam = 'K-0412', ncar_finance_type_id = 2,
       order_code = 'R4K', colour_id_code = 'AZ', score = 82,
       memo_for_dealer = 'Átadás előtt PDI és mosás'
 WHERE vehicle_order_id = 16004;
