-- The used-vehicle card's "Egyéb adatok" page (employee use, usage obligation,
-- decommissioning) is kept by the demo installation; the demo's used Kia has its
-- equipment listed, so the search's equipment filter and column show something.
INSERT OR IGNORE INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
VALUES (17041, 100, 'ucar_emloyee_use_enabled', 'F', 'y', NULL, NULL, 'Használt jármű szolgálati használata');

INSERT INTO ucar_equipment (basic_data_id, line_no, extra_string)
SELECT 9601, 1, 'Kétzónás klíma' WHERE EXISTS (SELECT 1 FROM vehicle_order WHERE basic_data_id = '9601')
UNION ALL SELECT 9601, 2, 'Navigáció' WHERE EXISTS (SELECT 1 FROM vehicle_order WHERE basic_data_id = '9601')
UNION ALL SELECT 9601, 3, 'Vonóhorog' WHERE EXISTS (SELECT 1 FROM vehicle_order WHERE basic_data_id = '9601');
