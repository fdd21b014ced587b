-- The change logs of compensation letters: every write of a head keeps its dates and
-- status, every new, changed or removed item its value, number and date, with the user
-- and the time.

CREATE TABLE comp_letter_head_log (
    log_id              INTEGER PRIMARY KEY,
    comp_letter_head_id VARCHAR2(40) NOT NULL,
    create_date         DATE,
    usr_id              INTEGER,
    cus_date            DATE,
    comp_date           DATE,
    status              VARCHAR2(1)
);
CREATE INDEX comp_letter_head_log_head ON comp_letter_head_log (comp_letter_head_id);

CREATE TABLE comp_letter_item_log (
    log_id              INTEGER PRIMARY KEY,
    comp_letter_item_id INTEGER NOT NULL,
    comp_letter_head_id VARCHAR2(40),
    create_date         DATE,
    usr_id              INTEGER,
    comp_value          NUMBER(16,2),
    doc_num             VARCHAR2(40),
    doc_date            DATE,
    action              VARCHAR2(20)
);
CREATE INDEX comp_letter_item_log_item ON comp_letter_item_log (comp_letter_item_id);

-- The seeded letter's history: recorded by the accountant, its two items put on it.
INSERT INTO comp_letter_head_log (log_id, comp_letter_head_id, create_date, usr_id, cus_date, comp_date, status)
    VALUES (31001, '{C0310001-0000-4000-8000-000000031001}', '2026-12-10 09:00:00', 2, '2026-12-10 00:00:00',
            '2026-12-10 00:00:00', 'R');
INSERT INTO comp_letter_item_log (log_id, comp_letter_item_id, comp_letter_head_id, create_date, usr_id, comp_value,
    doc_num, doc_date, action)
    VALUES (31001, 31001, '{C0310001-0000-4000-8000-000000031001}', '2026-12-10 09:02:00', 2, 45000,
            'Nyitó beszámítás', '2026-12-01 00:00:00', 'Új'),
           (31002, 31002, '{C0310001-0000-4000-8000-000000031001}', '2026-12-10 09:03:00', 2, 45000,
            'DA-2026/0871', '2026-12-05 00:00:00', 'Új');

-- The letters may set off one partner's receivables against another partner's payables,
-- and carry free items of their own.
INSERT OR IGNORE INTO system_params (ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (100, 'comp_letter_mix_document', 'F', 'y', NULL, NULL, 'Kompenzáló levél több partnerrel, szabad tételekkel');
