-- The exchange-rate register's two switches of the installation: only the central rate is
-- kept (the accounting and VAT rates take it), and the rate is read as the inverse
-- quotation (one unit of the own currency in the foreign one). The demo leaves both off.

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
SELECT 97106, 100, 'central_rate', 'F', NULL, NULL, NULL, 'Csak középárfolyam'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'central_rate');
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
SELECT 97107, 100, 'inverse_rate', 'F', NULL, NULL, NULL, 'Fordított árfolyamjegyzés'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'inverse_rate');
