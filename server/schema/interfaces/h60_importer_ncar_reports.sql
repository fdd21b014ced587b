-- The demo dealer's rows of the importer's new-vehicle reports beside the two of the
-- sales report: a sold vehicle waiting to be closed, a closed and taken-over one, a used
-- vehicle, two company cars (one closed) and the expected sale of a vehicle still on stock.
INSERT INTO yrc_ncar_sell_report_head (report_head_id, report_type, cus_id, site_id, vehicle_type, report_date,
                                       report_user, finalize_date, finalize_user) VALUES
    (42001, 'S', 7301, 11, 3, '2025-11-28 15:10:00', 501, '2025-12-02 09:00:00', 501),
    (42002, 'C', 7301, 11, NULL, '2025-12-12 11:20:00', 501, NULL, NULL);
INSERT INTO yrc_ncar_sell_report (id, report_type, report_head_id, basic_data_id, cus_id, site_id, order_no, vin,
                                  customer_status, new_used_flag, model, model_year, design, car_type, motor, color,
                                  perform_date, program_name, special_program, cus_inv_number, cus_inv_date,
                                  retail_date, cus_inv_car_value, cus_inv_accesrs_value, cus_firm_flag, cus_sale_type,
                                  imp_cc_memo, usr_id, record_date) VALUES
    (42001, 'S', NULL, '{7A0C1E52-3B11-4D2A-9E41-000000042001}', 7301, 11, 'IMP-25-0458', 'TMAH381AGSJ250458', 2,
     'new', 'i30', '2025', '5 ajtós ferdehátú', 'Smart', '1.5 DPi', 'Polar fehér', '2025-11-04 00:00:00', NULL, NULL,
     'SZ-2025-000873', '2025-12-03 00:00:00', '2025-12-04 00:00:00', 8190000, 96000, 0, 0, NULL, 501,
     '2025-12-04 10:00:00'),
    (42002, 'S', 42001, '{7A0C1E52-3B11-4D2A-9E41-000000042002}', 7301, 11, 'IMP-25-0391', 'TMAH351AGSJ250391', 2,
     'new', 'Tucson', '2025', '5 ajtós SUV', 'Executive', '1.6 T-GDi HEV', 'Serenity fehér', '2025-09-02 00:00:00',
     NULL, NULL, 'SZ-2025-000744', '2025-11-20 00:00:00', '2025-11-21 00:00:00', 13490000, 240000, 2, 1, NULL, 501,
     '2025-11-21 08:45:00'),
    (42003, 'S', NULL, '{7A0C1E52-3B11-4D2A-9E41-000000042003}', 7301, 11, 'IMP-25-0502', 'TMAH581AGSJ250502', 0,
     'used', 'i20', '2024', '5 ajtós ferdehátú', 'Comfort', '1.2 MPi', 'Aqua türkiz', '2025-11-18 00:00:00', NULL,
     NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '2025-11-18 12:00:00'),
    (42004, 'C', NULL, '{7A0C1E52-3B11-4D2A-9E41-000000042004}', 7301, 11, 'IMP-25-0517', 'TMAH351AGSJ250517', 1,
     'new', 'Kona', '2025', '5 ajtós crossover', 'Business', '1.6 T-GDi', 'Ecotronic szürke', '2025-11-25 00:00:00',
     NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'Szervizautó, 2026 tavaszáig marad.', 501,
     '2025-11-25 12:00:00'),
    (42005, 'C', 42002, '{7A0C1E52-3B11-4D2A-9E41-000000042005}', 7301, 11, 'IMP-25-0520', 'TMAH381AGSJ250520', 2,
     'new', 'i30 Kombi', '2025', '5 ajtós kombi', 'Business', '1.5 T-GDi', 'Fantom fekete', '2025-11-26 00:00:00',
     NULL, NULL, 'SZ-2025-000901', '2025-12-10 00:00:00', '2025-12-11 00:00:00', 9350000, 120000, 2, 1,
     'Flottás cégautó, Pannon Logisztika Zrt.', 501, '2025-12-11 14:00:00');
INSERT INTO yrc_ncar_expected_sell_report (id, report_head_id, basic_data_id, cus_id, site_id, order_no, vin,
                                           customer_status, model, color, dlr_customer_status, dlr_vegszerzodes_date,
                                           dlr_expected_release_date, dlr_expected_release_memo, vhc_location_name,
                                           contract_dealer_usr_id, manual, precontract, usr_id, record_date) VALUES
    (42001, NULL, '{7A0C1E52-3B11-4D2A-9E41-000000000002}', 7301, 11, 'IMP-25-0433', 'TMAH351AGSJ250433', 0, 'Kona',
     'Atlas fehér', 2, '2025-12-15 00:00:00', NULL, 'Az ügyfél januári átvételt kér.', 'Budapest, bemutatóterem',
     41001, 'y', 'n', 501, '2025-12-15 16:00:00');

-- The demo user (the dealer's salesman manager) reports the sales to the importer.
INSERT INTO zsm_function (function_code, description)
SELECT 'yrc_newcar_reports', 'Új jármű riportok az importőrnek'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function z WHERE z.function_code = 'yrc_newcar_reports');
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000042001', 'demo_importer_riportok',
                                     'Importőri új jármű riportok');
INSERT INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000042001', 'yrc_newcar_reports');
INSERT INTO zsm_user_functiongroup VALUES (1, '2b7e1a40-0000-4000-8000-000000042001');
