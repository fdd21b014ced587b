-- The stock and locator correction: the inventory prefixes of a counted surplus and a
-- shortage with the shortage's booking code, and a locator move prefix (move type 9).
INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, movetype_id, description, prefix_group_id, ser_length)
    VALUES (10530, 'LTB', 1, 1, 23, 'Leltári többlet', 0, 6),
           (10531, 'LTH', 1, 2, 23, 'Leltári hiány', 0, 6),
           (10532, 'LOK', 1, 0, 9, 'Lokátor áthelyezés', 0, 6);
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (10530, 100, 'inv_plus_prefix', 'S', NULL, NULL, 'LTB', 'Leltári többlet prefixe'),
    (10531, 100, 'inv_minus_prefix', 'S', NULL, NULL, 'LTH', 'Leltári hiány prefixe'),
    (10532, 100, 'inv_minus_booking_code', 'S', NULL, NULL, 'LH01', 'Leltári hiány könyvelési kódja');
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (10533, 100, 'stock_correction_enabled', 'F', 'y', NULL, NULL, 'Készlet és lokátor korrekció');

-- The demo administrator corrects stock and locators.
INSERT INTO zsm_function (function_code, description)
SELECT 'stock_correction_locator', 'Lokátor korrekció'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function WHERE function_code = 'stock_correction_locator');
INSERT INTO zsm_function (function_code, description)
SELECT 'stock_correct_qantitylocator', 'Készlet és lokátor korrekció'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function WHERE function_code = 'stock_correct_qantitylocator');
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000010530', 'demo_keszlet_korrekcio', 'Készlet korrekció');
INSERT INTO zsm_function_functiongroup VALUES
    ('2b7e1a40-0000-4000-8000-000000010530', 'stock_correction_locator'),
    ('2b7e1a40-0000-4000-8000-000000010530', 'stock_correct_qantitylocator');
INSERT INTO zsm_user_functiongroup VALUES (1, '2b7e1a40-0000-4000-8000-000000010530');
