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
-- A euro account at the Győr site's bank.
INSERT INTO bank_rogz (bank_id, code, name, bank_teljes_szam, site_id, deviza, dev_tip, bank_vezeto, swift_code,
                       iban_number, bank_prefix, lehet_szamla)
    VALUES (30001, 'KHEUR', 'K&H euró számla', '10400000-87654321-00000978', 2, 2, 'y', 'K&H Bank Zrt.',
            'OKHBHUHB', 'HU81 1040 0000 8765 4321 0000 0978', 'KH', 'y');
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('BANK_ROGZ', 1, 30001, NULL, 'K&H euró számla', 'Devizás beszerzések fizetése');

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (30018, 100, 'cz_spec_bank', 'S', NULL, NULL, '0800', 'Bankkód, amelynek számlaszáma harmadik részt is tartalmaz');

INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (11001, 'bank_account_number_view');
