-- The customer flow is switched on for the installation: its menus (planner, kiosk,
-- calling, report and its registers), the terminals' flow settings and the service
-- list of the workers' planning board show only with it.
INSERT OR IGNORE INTO system_params (code, params_type, description)
VALUES ('ZCFM_enabled', 'F', 'Ügyfélhívó rendszer (ZCFM) bekapcsolva');
UPDATE system_params SET flag = 'y' WHERE code = 'ZCFM_enabled';
-- The flow's rights, the demo administrator holding them: planning, the kiosk and calling.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('zcfm_func_scheduler_read', 'Ügyfélhívó: tervező megtekintése'),
    ('zcfm_func_scheduler_write', 'Ügyfélhívó: tervező módosítása'),
    ('zcfm_func_kiosk', 'Ügyfélhívó: kioszk'),
    ('zcfm_func_next_cus', 'Ügyfélhívó: következő ügyfél kihívása');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES
    (1, 'zcfm_func_scheduler_read'), (1, 'zcfm_func_scheduler_write'), (1, 'zcfm_func_kiosk'),
    (1, 'zcfm_func_next_cus');
