-- Out-edit of issued sales invoices: the installation switch, the right to do it, and the
-- name of the vehicle option type that the comments page lists.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (9909101, 100, 'invoice_out_edit', 'F', 'Y', NULL, NULL, 'Kiállított számla utólagos javítása');
INSERT INTO zsm_function (function_code, description) VALUES ('inv_out_edit', 'Kiállított számla javítása');
INSERT INTO zsm_user_right (user_id, function_code) VALUES (1, 'inv_out_edit');
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('INVOICE_COMMENTS_TYPE', 1, '1.INVOICE_COMMENTS_VHC_OPTIONS', NULL, 'Extra felszereltség', NULL);
-- Taking money into a cash desk, which the fiscal register's closing asks for too.
INSERT INTO zsm_function (function_code, description) VALUES ('penzt_felvitel', 'Pénztári bizonylat felvitele');
INSERT INTO zsm_user_right (user_id, function_code) VALUES (1, 'penzt_felvitel');
-- The names of the external invoice import's prefixes in the prefix lists.
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('PREFIX', 1, 9961, NULL, 'Külső jármű számla', NULL),
    ('PREFIX', 1, 9962, NULL, 'Bejövő költségszámla (papír)', NULL);
