-- The leave planner's two switches: Saturday and Sunday as working days. They vary by make
-- (the planner writes them for the session's make when the main window shows its make);
-- the demo leaves both off.

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
SELECT 97166, 100, 'work_in_saturday', 'F', NULL, NULL, NULL, 'Szombat munkanap'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'work_in_saturday');
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
SELECT 97167, 100, 'work_in_sunday', 'F', NULL, NULL, NULL, 'Vasárnap munkanap'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'work_in_sunday');
