-- The bank account register: the electronic-banking formats an account imports its
-- statements in (inout 1) and exports its transfers in (inout 2; empty: both), the bank
-- account prefixes (group 18) of the demo accounts, which prefix names an account as its
-- default bank, the Czech bank code whose account numbers carry a third part, and the
-- right to look at the accounts for the cashier (Varga Éva).
CREATE TABLE ebank_format (
    format_id INTEGER PRIMARY KEY,
    inout     INTEGER
);
INSERT INTO ebank_format (format_id, inout) VALUES (30001, 1), (30002, 2), (30003, NULL);
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('EBANK_FORMAT', 1, 30001, NULL, 'MultiCash kivonat', NULL),
    ('EBANK_FORMAT', 1, 30002, NULL, 'HUF CSV átutalás', NULL),
    ('EBANK_FORMAT', 1, 30003, NULL, 'SEPA XML', NULL);

INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, description, prefix_group_id) VALUES
    (30011, 'OTP', 1, NULL, 'OTP bankbizonylatok', 18),
    (30012, 'KH', 2, NULL, 'K&H bankbizonylatok', 18);
UPDATE prefix SET def_bank_id = 1 WHERE prefix_id = 30011;
UPDATE bank_rogz SET eb_imp_format_id = 30001, eb_imp_dir = '/srv/bank/otp/be', imp_ext = 'sta',
                     eb_exp_format_id = 30002, eb_exp_dir = '/srv/bank/otp/ki', exp_ext = 'csv'
    WHERE bank_id = 1;
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (30018, 100, 'cz_spec_bank', 'S', NULL, NULL, '0800', 'Bankkód, amelynek számlaszáma harmadik részt is tartalmaz');

INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (11001, 'bank_account_number_view');
