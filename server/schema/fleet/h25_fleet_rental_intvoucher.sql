-- The internal voucher of the lend billing: what the own company bears of a lend is
-- charged to a receiving cost centre on a voucher of this prefix.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (35411, 100, 'rent_intvoucher_prefix', 'S', NULL, NULL, 'BK', 'Kölcsönzés belső bizonylatának előtagja');
