-- The compensation letters as the letter window writes them: one item table serves both the
-- supplier-invoice check (the live letter's number by the invoice guid) and the letter
-- window's two sides. A letter written by the window also keeps its number row in
-- comp_letter, so the check sees it; an item of another account item keeps that item's guid,
-- a free item "-".

ALTER TABLE comp_letter ADD COLUMN comp_letter_head_id VARCHAR2(40);
ALTER TABLE comp_letter_item ADD COLUMN comp_letter_head_id VARCHAR2(40);
ALTER TABLE comp_letter_item ADD COLUMN acc_type INTEGER;
ALTER TABLE comp_letter_item ADD COLUMN cus_id INTEGER;
ALTER TABLE comp_letter_item ADD COLUMN site_code VARCHAR2(10);
ALTER TABLE comp_letter_item ADD COLUMN acc_id INTEGER;
ALTER TABLE comp_letter_item ADD COLUMN comp_value NUMBER(16,2);
ALTER TABLE comp_letter_item ADD COLUMN comp_value_curr NUMBER(16,2);
ALTER TABLE comp_letter_item ADD COLUMN summ_value NUMBER(16,2);
ALTER TABLE comp_letter_item ADD COLUMN doc_num VARCHAR2(40);
ALTER TABLE comp_letter_item ADD COLUMN doc_date DATE;
ALTER TABLE comp_letter_item ADD COLUMN iso_code VARCHAR2(3);
ALTER TABLE comp_letter_item ADD COLUMN pretence_id INTEGER;
ALTER TABLE comp_letter_item ADD COLUMN cost_center_id INTEGER;
ALTER TABLE comp_letter_item ADD COLUMN variable_symbol VARCHAR2(30);
CREATE INDEX comp_letter_item_head ON comp_letter_item (comp_letter_head_id, acc_type);
CREATE INDEX comp_letter_item_acc ON comp_letter_item (acc_id);

INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('comp_letter_view', 'Kompenzáló levelek megtekintése'),
    ('comp_letter_edit', 'Kompenzáló levelek rögzítése');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES
    (1, 'comp_letter_view'), (1, 'comp_letter_edit'), (2, 'comp_letter_view'), (2, 'comp_letter_edit');

-- A letter being recorded from Dunakanyar Autó's own letter: one invoice on each side.
INSERT INTO comp_letter_head (comp_letter_head_id, cus_id, cus_id_sup, cus_date, comp_date, cus_doc_num, prefix,
    prefix_year, prefix_serial, prefixstr, memo, total, status, in_out, default_format_id, site_id, cre_user_id,
    cre_date)
    VALUES ('{C0310001-0000-4000-8000-000000031001}', 2, 2, '2026-12-10 00:00:00', '2026-12-10 00:00:00',
            'DA-KOMP/2026/14', 'KOMP', 2026, 1, 'KOMP-2026/000001', 'Decemberi beszámítás', 0, 'R', 1, 31961, 1, 2,
            '2026-12-10 09:00:00');
-- The number the seeded letter took.
INSERT OR IGNORE INTO serial_number (prefix_id, year, last_serial) VALUES (31961, 2026, 0);
UPDATE serial_number SET last_serial = max(last_serial, 1) WHERE prefix_id = 31961 AND year = 2026;
INSERT INTO comp_letter (comp_letter_id, docnum, cus_id, deleted, comp_letter_head_id)
    VALUES (31001, 'KOMP-2026/000001', 2, NULL, '{C0310001-0000-4000-8000-000000031001}');
INSERT INTO comp_letter_item (comp_letter_item_id, comp_letter_id, inv_guid, comp_letter_head_id, acc_type, cus_id,
    comp_value, comp_value_curr, summ_value, doc_num, doc_date, iso_code, variable_symbol)
    VALUES (31001, 31001, '-', '{C0310001-0000-4000-8000-000000031001}', 2, 2, 45000, 45000, 45000,
            'Nyitó beszámítás', '2026-12-01 00:00:00', 'HUF', NULL),
           (31002, 31001, '-', '{C0310001-0000-4000-8000-000000031001}', 1, 2, 45000, 45000, 45000,
            'DA-2026/0871', '2026-12-05 00:00:00', 'HUF', '20260871');
