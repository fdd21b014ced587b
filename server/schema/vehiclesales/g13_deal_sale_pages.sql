-- The deal card's sale pages: media sources, discount totals, financing, insurance, the
-- contract, invoicing, hand-over, reservation and repurchase of a deal, the insurance
-- look-up lists, and the demo deals' values on those pages.

ALTER TABLE vehicle_order ADD COLUMN media_advertising VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN media_customer_recommendation VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN media_others VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN media_others_memo VARCHAR2(2000);
ALTER TABLE vehicle_order ADD COLUMN media_external_recommendation VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN media_returning_customer VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN media_service_repair_customer VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN media_test_vehicle_program VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN media_incoming_customer VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN media_web_interest_customer VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN discount_price_full_ne NUMBER;
ALTER TABLE vehicle_order ADD COLUMN discount_price_full_br NUMBER;
ALTER TABLE vehicle_order ADD COLUMN fleet_code VARCHAR2(30);
ALTER TABLE vehicle_order ADD COLUMN fin_self_source_percent NUMBER;
ALTER TABLE vehicle_order ADD COLUMN fin_self_source_amount NUMBER;
ALTER TABLE vehicle_order ADD COLUMN fin_amount_per_month NUMBER;
ALTER TABLE vehicle_order ADD COLUMN fin_duration INTEGER;
ALTER TABLE vehicle_order ADD COLUMN fin_currency_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN fin_commission_percent NUMBER;
ALTER TABLE vehicle_order ADD COLUMN fin_memo VARCHAR2(2000);
ALTER TABLE vehicle_order ADD COLUMN end_user_customer_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN driver_customer_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN fleet_company_sales VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN welcome_package VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN brutto_contract_indicator VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN vhc_cancellation_reason_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN precontract_dealer_usr_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN contract_dealer_usr_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN invoice_round_gk_cus INTEGER;
ALTER TABLE vehicle_order ADD COLUMN invoicing_memo VARCHAR2(2000);
ALTER TABLE vehicle_order ADD COLUMN ins_tpi_self_contract VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN ins_tpi_new_entrant VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN ins_tpi_old_entrant VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN ins_tpi_parallel VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN ins_tpi_insurer_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN ins_tpi_prev_insurer_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN ins_tpi_prev_lic_plate_number VARCHAR2(20);
ALTER TABLE vehicle_order ADD COLUMN ins_tpi_prev_policy_number VARCHAR2(40);
ALTER TABLE vehicle_order ADD COLUMN ins_tpi_prev_bonus_class_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN ins_tpi_curr_bonus_class_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN ins_tpi_amount_per_year NUMBER;
ALTER TABLE vehicle_order ADD COLUMN ins_tpi_amount_initial NUMBER;
ALTER TABLE vehicle_order ADD COLUMN ins_tpi_payment_type_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN ins_tpi_payment_freq_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN ins_tpi_commission_percent NUMBER;
ALTER TABLE vehicle_order ADD COLUMN ins_casco_self_contract VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN ins_casco_no_casco VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN ins_casco_built_in_casco VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN ins_casco_insurer_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN ins_casco_self_source_percent NUMBER;
ALTER TABLE vehicle_order ADD COLUMN ins_casco_self_source_amount NUMBER;
ALTER TABLE vehicle_order ADD COLUMN ins_casco_prev_bonus_class_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN ins_casco_curr_bonus_class_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN ins_casco_amount_per_year NUMBER;
ALTER TABLE vehicle_order ADD COLUMN ins_casco_amount_initial NUMBER;
ALTER TABLE vehicle_order ADD COLUMN ins_casco_payment_type_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN ins_casco_payment_freq_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN ins_casco_commission_percent NUMBER;
ALTER TABLE vehicle_order ADD COLUMN release_final_review_usr_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN release_final_review_date DATE;
ALTER TABLE vehicle_order ADD COLUMN release_schedule_usr_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN release_schedule_date DATE;
ALTER TABLE vehicle_order ADD COLUMN release_planned_date DATE;
ALTER TABLE vehicle_order ADD COLUMN release_memo VARCHAR2(2000);
ALTER TABLE vehicle_order ADD COLUMN reserving_date DATE;
ALTER TABLE vehicle_order ADD COLUMN repurchase_flag VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN repurchase_date DATE;
ALTER TABLE vehicle_order ADD COLUMN repurchase_amount NUMBER;
ALTER TABLE vehicle_order ADD COLUMN repurchase_memo VARCHAR2(2000);
ALTER TABLE vehicle_order ADD COLUMN vhc_comp_compensation_price NUMBER;

-- The insurance look-ups.
INSERT INTO code_list VALUES ('ins_bonus_class', 1, 'A00', 'A00 (alapállapot)', NULL);
INSERT INTO code_list VALUES ('ins_bonus_class', 2, 'B01', 'B01', NULL);
INSERT INTO code_list VALUES ('ins_bonus_class', 3, 'B05', 'B05', NULL);
INSERT INTO code_list VALUES ('ins_bonus_class', 4, 'B10', 'B10', NULL);
INSERT INTO code_list VALUES ('ins_payment_type', 1, 'CSEKK', 'Csekk', NULL);
INSERT INTO code_list VALUES ('ins_payment_type', 2, 'UTALAS', 'Átutalás', NULL);
INSERT INTO code_list VALUES ('ins_payment_type', 3, 'CSOP', 'Csoportos beszedés', NULL);
INSERT INTO code_list VALUES ('ins_payment_freq', 1, 'H', 'Havi', NULL);
INSERT INTO code_list VALUES ('ins_payment_freq', 2, 'N', 'Negyedéves', NULL);
INSERT INTO code_list VALUES ('ins_payment_freq', 3, 'E', 'Éves', NULL);

-- A financier and two insurers of the demo deals.
INSERT INTO customer (cus_id, cus_name, cus_firm_flg) VALUES (16020, 'Merkantil Bank Zrt.', 'y'),
    (16021, 'Generali Biztosító Zrt.', 'y'), (16022, 'Allianz Hungária Zrt.', 'y');

-- The reserved deal: found through the web, reserved for a week by its salesman.
UPDATE vehicle_order SET media_web_interest_customer = 'y', media_advertising = 'y', reserving_usr_id = 2,
       reserving_date = '2025-03-03 10:15:00', reserving_date_from = '2025-03-03 00:00:00',
       reserving_date_to = '2025-03-10 00:00:00', reserving_memo = 'Próbaút után dönt'
 WHERE vehicle_order_id = 16002;
-- The contracted deal: a fleet sale on credit with both insurances, the hand-over
-- checked and scheduled.
UPDATE vehicle_order SET media_returning_customer = 'y', fleet = 'y', fleet_code = 'FL-2025-07',
       discount_percentage_dealer = 3, discount_price_dealer_ne = 340157, discount_price_dealer_br = 432000,
       discount_price_full_ne = 340157, discount_price_full_br = 432000, action_id = 12,
       financier_id = 16020, fin_credit_amount = 9000000, fin_self_source_percent = 37,
       fin_self_source_amount = 5250000, fin_amount_per_month = 187500, fin_duration = 60, fin_currency_id = 1,
       fin_commission_percent = 1.5, fin_commission_amount = 135000, fin_memo = 'Hitelbírálat kész',
       export_type = 1, brutto_contract_indicator = 'y',
       invoice_round_gk_cus = 0, invoicing_memo = 'Számla a cég székhelyére',
       ins_tpi_new_entrant = 'y', ins_tpi_insurer_id = 16021, ins_tpi_curr_bonus_class_id = 1,
       ins_tpi_amount_per_year = 68400, ins_tpi_payment_type_id = 2, ins_tpi_payment_freq_id = 2,
       ins_casco_built_in_casco = 'y', ins_casco_insurer_id = 16022, ins_casco_self_source_percent = 10,
       ins_casco_self_source_amount = 100000, ins_casco_amount_per_year = 312000, ins_casco_payment_freq_id = 1,
       release_final_review_usr_id = 3, release_final_review_date = '2025-03-25 00:00:00',
       release_schedule_usr_id = 2, release_schedule_date = '2025-03-21 00:00:00',
       release_planned_date = '2025-03-28 00:00:00', release_memo = 'Átadás a szalonban, két kulccsal',
       welcome_package = 'y'
 WHERE vehicle_order_id = 16004;
-- The invoiced deal bought back after a year.
UPDATE vehicle_order SET repurchase_flag = 'y', repurchase_date = '2026-02-14 00:00:00',
       repurchase_amount = 11500000, repurchase_memo = 'Visszavásárlási megállapodás 12 hónapra',
       invoice_round_gk_cus = 1
 WHERE vehicle_order_id = 16005;
