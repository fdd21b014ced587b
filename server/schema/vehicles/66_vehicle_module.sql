-- The demo installation runs the vehicle module, so the vehicle register is reached
-- from the maintenance menu (Karbantartás → Jármű modul → Jármű karbantartás).
UPDATE system_params SET flag = 'y' WHERE code = 'active_car_module';
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
SELECT (SELECT COALESCE(MAX(param_id), 0) FROM system_params) + 1, 100, 'active_car_module', 'F', 'y', NULL, NULL,
       'Jármű modul használata'
 WHERE NOT EXISTS (SELECT 1 FROM system_params s WHERE s.code = 'active_car_module');
