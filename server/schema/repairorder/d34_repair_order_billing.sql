-- Generate Bills of the repair order: the callback task offered after billing (days ahead,
-- 0 = none), the diagnostic-system transfer required before billing, the next revision
-- required before billing a customer, insurer or maker, every invoice's address whole.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (42400, 100, 'callback_after_service', 'N', NULL, 0, NULL, 'Javítás utáni visszahívás napjai'),
    (42401, 100, 'need_send_xentry', 'F', NULL, NULL, NULL, 'XENTRY átadás kötelező számlázás előtt'),
    (42402, 100, 'vhc_next_revision_required', 'F', NULL, NULL, NULL, 'Következő revízió kötelező számlázáskor'),
    (42403, 100, 'need_address_in_invoice', 'F', NULL, NULL, NULL, 'Számlán a vevő címe kötelező');

-- The diagnostic system's copy of the order is marked changed while billing transfers it.
ALTER TABLE workform ADD COLUMN xentry_modify_flag VARCHAR2(1);
