-- Cash desks (ptar_rogz): the desks of a site in a currency on which cash documents take
-- money in and pay it out. A user sees the desks of the own site in the document's
-- currency on which he holds the record right PTAR_ROGZ (no record right of that table
-- at all: every desk). The desk chosen for a temporary voucher is kept with it and goes
-- to the invoice written from it.

CREATE TABLE ptar_rogz (
    ptar_id     INTEGER PRIMARY KEY,
    ptar_nev    VARCHAR2(60) NOT NULL,
    deviza      INTEGER NOT NULL,
    site_id     INTEGER NOT NULL,
    cashmachine VARCHAR2(1),
    deleted     VARCHAR2(1)
);
INSERT INTO ptar_rogz VALUES (1, 'Főpénztár', 1, 1, NULL, NULL);
INSERT INTO ptar_rogz VALUES (2, 'Szerviz pénztár', 1, 1, 'y', NULL);
INSERT INTO ptar_rogz VALUES (3, 'Valutapénztár', 2, 1, NULL, NULL);
INSERT INTO ptar_rogz VALUES (4, 'Debreceni pénztár', 1, 2, NULL, NULL);
INSERT INTO ptar_rogz VALUES (5, 'Régi pénztár', 1, 1, NULL, 'y');
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES ('PTAR_ROGZ', 2, 1, 'Main cash desk');

ALTER TABLE move_temp_head ADD COLUMN cashier_id INTEGER;
ALTER TABLE move_temp_head ADD COLUMN cashier_number VARCHAR2(20);
ALTER TABLE move_temp_head ADD COLUMN cashier_date DATE;
ALTER TABLE invoice ADD COLUMN cashier_id INTEGER;

-- The receipt numbering codes of cash documents: a desk can be chosen only when they are set.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (62001, 100, 'receipt_code', 'N', NULL, 1, NULL, 'Pénztári bevételi bizonylat kódja'),
    (62002, 100, 'receipt_code_st', 'N', NULL, 2, NULL, 'Pénztári bevételi bizonylat sztornó kódja'),
    (62003, 100, 'receipt_code_sz', 'N', NULL, 3, NULL, 'Pénztári kiadási bizonylat kódja'),
    (62004, 100, 'receipt_code_szt', 'N', NULL, 4, NULL, 'Pénztári kiadási bizonylat sztornó kódja'),
    (62005, 100, 'manual_cash_paragon', 'F', NULL, NULL, NULL, 'Kézi pénztárbizonylat szám és dátum'),
    (62006, 100, 'automatically_cashier', 'N', NULL, 0, NULL, 'Automatikus pénztár'),
    (62007, 100, 'paragon_create_from_cashier', 'F', NULL, NULL, NULL, 'Nyugta a pénztárból készül');

-- Cancelling and deleting issued invoices is a right of its own (the server checks it).
INSERT INTO zsm_function (function_code, description) VALUES ('inv_storno', 'Számla sztornózása, díjbekérő törlése');
INSERT INTO zsm_user_right VALUES (1, 'inv_storno');
