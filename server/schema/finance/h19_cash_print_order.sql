-- The copies a cash desk prints of a cash voucher and their order: the kinds of copy, and
-- per desk one row of each kind with its place in the order. A new desk gets every kind
-- in the kinds' order (the desk writer makes them); the register reorders them.
CREATE TABLE cashier_print_type (
    id INTEGER PRIMARY KEY
);
INSERT INTO cashier_print_type (id) VALUES (1), (2), (3);
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('CASHIER_PRINT_TYPE', 1, 1, NULL, 'Tőpéldány', NULL),
    ('CASHIER_PRINT_TYPE', 1, 2, NULL, 'Ügyfél példánya', NULL),
    ('CASHIER_PRINT_TYPE', 1, 3, NULL, 'Pénztáros példánya', NULL);
CREATE TABLE cashier_print_s (
    cash_id  INTEGER NOT NULL REFERENCES ptar_rogz (ptar_id),
    type_id  INTEGER NOT NULL REFERENCES cashier_print_type (id),
    sequence INTEGER NOT NULL,
    PRIMARY KEY (cash_id, type_id)
);
INSERT INTO cashier_print_s (cash_id, type_id, sequence) SELECT p.ptar_id, t.id, t.id FROM ptar_rogz p, cashier_print_type t;
