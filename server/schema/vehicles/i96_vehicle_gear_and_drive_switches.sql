-- Whether the vehicle windows offer the gearbox (with the vehicle search's transmission
-- filter) and the drive. The demo installation uses neither.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
SELECT 967071, 100, 'use_gear', 'F', NULL, NULL, NULL, 'Jármű: sebességváltó'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'use_gear');
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
SELECT 967072, 100, 'use_drive', 'F', NULL, NULL, NULL, 'Jármű: kerékhajtás'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'use_drive');
