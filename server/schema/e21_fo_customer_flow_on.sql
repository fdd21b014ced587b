-- The customer flow is switched on for the installation: its menus (planner, kiosk,
-- calling, report and its registers), the terminals' flow settings and the service
-- list of the workers' planning board show only with it.
INSERT OR IGNORE INTO system_params (code, params_type, description)
VALUES ('ZCFM_enabled', 'F', 'Ügyfélhívó rendszer (ZCFM) bekapcsolva');
UPDATE system_params SET flag = 'y' WHERE code = 'ZCFM_enabled';
