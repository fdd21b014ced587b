-- The demo installation runs every module whose windows are built: the workshop
-- (service menus and the labour catalogue), the parts store, the CRM and the vehicle
-- register with its used vehicles. Cashier and bank documents are offered as well;
-- their windows say that they are not available in this version until their area is
-- built. New-vehicle sales stay off.
UPDATE system_params SET flag = 'y'
 WHERE code IN ('active_service', 'active_stock', 'active_crm_module', 'active_car_module', 'active_ucar_module');
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
SELECT (SELECT COALESCE(MAX(param_id), 0) FROM system_params) + 1, 100, 'active_service', 'F', 'y', NULL, NULL,
       'Szerviz modul aktív'
 WHERE NOT EXISTS (SELECT 1 FROM system_params s WHERE s.code = 'active_service');
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
SELECT (SELECT COALESCE(MAX(param_id), 0) FROM system_params) + 1, 100, 'active_stock', 'F', 'y', NULL, NULL,
       'Raktár modul aktív'
 WHERE NOT EXISTS (SELECT 1 FROM system_params s WHERE s.code = 'active_stock');
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
SELECT (SELECT COALESCE(MAX(param_id), 0) FROM system_params) + 1, 100, 'active_crm_module', 'F', 'y', NULL, NULL,
       'CRM modul aktív'
 WHERE NOT EXISTS (SELECT 1 FROM system_params s WHERE s.code = 'active_crm_module');
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
SELECT (SELECT COALESCE(MAX(param_id), 0) FROM system_params) + 1, 100, 'active_ucar_module', 'F', 'y', NULL, NULL,
       'Használt jármű modul aktív'
 WHERE NOT EXISTS (SELECT 1 FROM system_params s WHERE s.code = 'active_ucar_module');
INSERT OR IGNORE INTO installed_interface (name, method) VALUES ('VehicleInterface', ''), ('cash_document', ''),
    ('bank_document_Interface', '');
