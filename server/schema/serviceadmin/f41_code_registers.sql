-- The service module's three simple code tables: vehicle accessories, the workshop's
-- machines and devices, and the reasons of a schedule change. Their names and memos are
-- kept per language in params_name under the table's name; the cached lists read them.

CREATE TABLE accessories (
    acc_id  INTEGER PRIMARY KEY,
    code    VARCHAR2(20),
    deleted VARCHAR2(1)
);
CREATE TABLE instrument (
    instrument_id INTEGER PRIMARY KEY,
    code          VARCHAR2(20),
    deleted       VARCHAR2(1)
);
CREATE TABLE sch_mod_cause (
    sch_mod_cause_id INTEGER PRIMARY KEY,
    deleted          VARCHAR2(1)
);

INSERT INTO accessories (acc_id, code) VALUES (1, 'SZNY'), (2, 'VH'), (3, 'TETO');
INSERT INTO instrument (instrument_id, code) VALUES (1, 'DIAG'), (2, 'FUTO');
INSERT INTO sch_mod_cause (sch_mod_cause_id) VALUES (1), (2);
INSERT INTO params_name (table_id, lang_id, record_id, description, memo) VALUES
    ('ACCESSORIES', 1, 1, 'Szőnyegkészlet', NULL),
    ('ACCESSORIES', 1, 2, 'Vonóhorog', 'Levehető gömbfej'),
    ('ACCESSORIES', 1, 3, 'Tetőcsomagtartó', NULL),
    ('INSTRUMENT', 1, 1, 'Diagnosztikai műszer', NULL),
    ('INSTRUMENT', 1, 2, 'Futómű-beállító', 'A 3-as állásnál'),
    ('SCH_MOD_CAUSE', 1, 1, 'Az ügyfél kérésére', NULL),
    ('SCH_MOD_CAUSE', 1, 2, 'Alkatrészhiány', NULL);
