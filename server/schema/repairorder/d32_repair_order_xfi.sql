-- The Ford xFI queue is switched on for the demo's Ford repair orders: the interface is
-- installed by the services' demo and the site uses it.
INSERT OR IGNORE INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (9530190, 100, 'ford_xfi_active', 'F', 'y', NULL, NULL, 'Ford xFI sor használata');
