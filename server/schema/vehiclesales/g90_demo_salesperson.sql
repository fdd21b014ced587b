-- The salesperson's vehicle work: the Vehicle menu and the deal card, a deal's buyer
-- found by name and its vehicle's data, the prices, its reservation and contract, and quotations; the administrator makes
-- quotations too. Kiss Anna may give up to 8 % of her own discount, and the demo's free
-- deal carries the VAT code its list prices were worked out with, so it can be sold.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('ncar_func_modul_worker', 'Új jármű modul használata'),
    ('ucar_func_modul_worker', 'Használt jármű modul használata'),
    ('ncar_func_view', 'Új jármű ügyletek megtekintése'),
    ('ncar_func_edit', 'Új jármű ügyletek szerkesztése'),
    ('ucar_func_read', 'Használt jármű ügyletek megtekintése'),
    ('ncar_func_bid_view', 'Új jármű árajánlatok megtekintése'),
    ('ncar_func_bid_create', 'Új jármű árajánlat készítése'),
    ('ncar_func_report_view', 'Új jármű riportok');
INSERT INTO zsm_function_functiongroup VALUES
    ('2b7e1a40-0000-4000-8000-000000000521', 'ncar_func_modul_worker'),
    ('2b7e1a40-0000-4000-8000-000000000521', 'ucar_func_modul_worker'),
    ('2b7e1a40-0000-4000-8000-000000000521', 'ncar_func_view'),
    ('2b7e1a40-0000-4000-8000-000000000521', 'ncar_func_edit'),
    ('2b7e1a40-0000-4000-8000-000000000521', 'car_edit'),
    ('2b7e1a40-0000-4000-8000-000000000521', 'cus_gdpr_basic_doc_data_read'),
    ('2b7e1a40-0000-4000-8000-000000000521', 'cus_gdpr_sales_contact_read'),
    ('2b7e1a40-0000-4000-8000-000000000521', 'ucar_func_read'),
    ('2b7e1a40-0000-4000-8000-000000000521', 'ncar_func_bid_view'),
    ('2b7e1a40-0000-4000-8000-000000000521', 'ncar_func_bid_create'),
    ('2b7e1a40-0000-4000-8000-000000000521', 'ncar_func_order_edit'),
    ('2b7e1a40-0000-4000-8000-000000000521', 'ncar_func_reserving_insert'),
    ('2b7e1a40-0000-4000-8000-000000000521', 'ncar_func_reserving_update'),
    ('2b7e1a40-0000-4000-8000-000000000521', 'ncar_func_reserving_delete'),
    ('2b7e1a40-0000-4000-8000-000000000521', 'ncar_func_contract_create'),
    ('2b7e1a40-0000-4000-8000-000000000521', 'ncar_func_report_view'),
    ('2b7e1a40-0000-4000-8000-000000000521', 'func_car_discount_view');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'ncar_func_bid_create');
UPDATE cus_link SET ugk_max_discount_percent = 8 WHERE usr_id = 2 AND deleted IS NULL;
UPDATE vehicle_order SET sell_tax_id = 1, sell_tax_value = 27 WHERE vehicle_order_id = 16001;
-- The free deal's vehicle, with the numbers its contract names.
INSERT INTO car (car_id, car_guid, lic_plate_num, vin_number, motor_serial, brand_id, fajta) VALUES
    (16001, 'C16001-0000-4000-8000-000000016001', NULL, 'WF0AXXWPMAKA16001', 'M1DA160010', 1, '0');
UPDATE vehicle_order SET car_guid = 'C16001-0000-4000-8000-000000016001' WHERE vehicle_order_id = 16001;
