-- How far an invoice's rate may lie from the register's rate of its currency on the
-- invoice's day, in per cent of the register's rate: a rate the clerk agreed with the buyer
-- stays within it, a rate mistyped by orders of magnitude does not. The installation sets it.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (9791, 100, 'invoice_rate_band', 'N', NULL, 10, NULL, 'Számla árfolyamának megengedett eltérése a napi árfolyamtól (%)');
