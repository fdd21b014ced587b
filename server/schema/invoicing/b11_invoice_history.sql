-- The change log of invoices (one head row per change event, its changed fields as
-- items; "D" deleted, "P" print correction, anything else a change), the right that
-- shows print corrections, and the payability of supplier invoices that paying asks.

CREATE TABLE invoice_modify_head (
    invoice_modify_id INTEGER PRIMARY KEY,
    inv_id            INTEGER NOT NULL,
    usr_id            INTEGER,
    terminal_id       INTEGER,
    modify_date       DATE NOT NULL
);

CREATE TABLE invoice_modify_item (
    invoice_modify_item_id INTEGER PRIMARY KEY,
    invoice_modify_id      INTEGER NOT NULL REFERENCES invoice_modify_head (invoice_modify_id),
    action                 VARCHAR2(1),
    item_id                INTEGER,
    fieldname              VARCHAR2(60) NOT NULL,
    old_value              VARCHAR2(2000),
    new_value              VARCHAR2(2000)
);

INSERT INTO zsm_function (function_code, description)
VALUES ('invoice_correction_for_print', 'Számla nyomtatási javításainak megtekintése');
INSERT OR IGNORE INTO sm_functioncode (functioncode) VALUES ('invoice_correction_for_print');
INSERT INTO zsm_user_right (user_id, function_code) VALUES (1, 'invoice_correction_for_print');

INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description)
VALUES ('TABLE_FIELDS', 1, NULL, 'INVOICE.MEMO1', 'Megjegyzés'),
       ('TABLE_FIELDS', 1, NULL, 'INVOICE.DEADLINE_DATE', 'Fizetési határidő'),
       ('TABLE_FIELDS', 1, NULL, 'INV_ITEM.ITEM_DESC', 'Tétel megnevezése');

-- Tóth Gábor's invoice PSZ-2026/000701: its deadline and memo changed, later a print
-- correction of its memo.
INSERT INTO invoice_modify_head VALUES (71001, 71001, 1, NULL, '2026-12-02 09:12:00'),
                                       (71002, 71001, 1, NULL, '2026-12-03 14:40:00');
INSERT INTO invoice_modify_item VALUES (1, 71001, 'M', NULL, 'DEADLINE_DATE', '2026.12.09', '2026.12.16'),
                                       (2, 71001, 'M', NULL, 'MEMO1', NULL, 'Részletfizetés megbeszélve'),
                                       (3, 71002, 'P', NULL, 'MEMO1', 'Részletfizetés megbeszélve',
                                        'Részletfizetés megbeszélve (2 részlet)');

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (101101, 100, 'supplier_invoices_not_payable_by_default', 'F', NULL, NULL, NULL,
     'Szállítói számlák alapértelmezésben nem kifizethetők');
