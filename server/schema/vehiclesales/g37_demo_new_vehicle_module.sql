-- The new-vehicle module is in use, as at a dealership that sells new cars: the Vehicle
-- menu offers the deal card, and the administrator works in both vehicle modules.
INSERT INTO system_params (ref_id, code, params_type, flag, description)
SELECT 100, 'active_ncar_module', 'F', 'y', 'Új jármű modul'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'active_ncar_module');
UPDATE system_params SET flag = 'y' WHERE code = 'active_ncar_module';
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES
    (1, 'ncar_func_modul_worker'), (1, 'ucar_func_modul_worker'), (1, 'ncar_func_bid_view'), (1, 'ucar_func_read');
