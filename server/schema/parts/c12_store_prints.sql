-- The store's printed forms: the reservations a goods receipt made for waiting buyer
-- orders, and the repair order's mark that its parts are reserved.

CREATE TABLE reserve_after_supply (
    reserve_after_supply_id INTEGER PRIMARY KEY,
    voucher_id              INTEGER NOT NULL,
    buyer_order_id          INTEGER NOT NULL,
    quantity                NUMBER(14,4) NOT NULL
);
CREATE INDEX reserve_after_supply_voucher ON reserve_after_supply (voucher_id);

ALTER TABLE workform ADD COLUMN reserved_flag VARCHAR2(1);

-- The demo's label sheet: A4, three labels across, seven down.
INSERT INTO system_params (param_id, code, params_type, num_value, description)
SELECT (SELECT max(param_id) FROM system_params) + 1, 'barcodelist_rowno', 'N', 7, 'Vonalkód címkék soronként';
INSERT INTO system_params (param_id, code, params_type, num_value, description)
SELECT (SELECT max(param_id) FROM system_params) + 1, 'barcodelist_colno', 'N', 3, 'Vonalkód címkék oszlopai';
INSERT INTO system_params (param_id, code, params_type, num_value, description)
SELECT (SELECT max(param_id) FROM system_params) + 1, 'barcodelist_page_height', 'N', 297, 'Címkeív magassága (mm)';
INSERT INTO system_params (param_id, code, params_type, num_value, description)
SELECT (SELECT max(param_id) FROM system_params) + 1, 'barcodelist_page_width', 'N', 210, 'Címkeív szélessége (mm)';
