-- The posting templates: a named head, its named rows (a site each) and per row one debit
-- and one credit item (kontir_torzs), the names per language in params_name; 'Y' in
-- torolt marks a deleted record. Every change is kept in the three logs. The demo
-- accountant keeps the templates; two templates of the month's end postings.
CREATE TABLE kontir_fej (
    id         INTEGER PRIMARY KEY,
    torolt     VARCHAR2(1) NOT NULL DEFAULT 'N',
    kezelo     INTEGER,
    ut_mod_dat DATE
);
CREATE TABLE kontir_sor (
    id         INTEGER PRIMARY KEY,
    fej_id     INTEGER NOT NULL REFERENCES kontir_fej (id),
    telep      VARCHAR2(10),
    torolt     VARCHAR2(1) NOT NULL DEFAULT 'N',
    kezelo     INTEGER,
    ut_mod_dat DATE
);
ALTER TABLE kontir_torzs ADD COLUMN fej_id INTEGER;
CREATE TABLE kontir_fej_log (
    log_id     INTEGER PRIMARY KEY AUTOINCREMENT,
    eid        INTEGER NOT NULL,
    megnevezes VARCHAR2(200),
    torolt     VARCHAR2(1),
    kezelo     INTEGER,
    ut_mod_dat DATE
);
CREATE TABLE kontir_sor_log (
    log_id     INTEGER PRIMARY KEY AUTOINCREMENT,
    id         INTEGER NOT NULL,
    fej_id     INTEGER NOT NULL,
    megnevezes VARCHAR2(200),
    telep      VARCHAR2(10),
    torolt     VARCHAR2(1),
    kezelo     INTEGER,
    ut_mod_dat DATE
);
CREATE TABLE kontir_torzs_log (
    log_id             INTEGER PRIMARY KEY AUTOINCREMENT,
    id                 INTEGER NOT NULL,
    fej_id             INTEGER,
    sor_id             INTEGER NOT NULL,
    t_k                VARCHAR2(1),
    dim1_kont_fkv_szam VARCHAR2(12),
    torolt             VARCHAR2(1),
    kezelo             INTEGER,
    ut_mod_dat         DATE
);
INSERT INTO qiro_sequences (name, value) VALUES ('KONTIR_FEJ_SEQ', 100000);
INSERT INTO qiro_sequences (name, value) VALUES ('KONTIR_SOR_SEQ', 100000);

INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('konyvfunc_kontirozasok_lek', 'Kontírozási sablonok megtekintése'),
    ('konyvfunc_kontirozasok_edit', 'Kontírozási sablonok karbantartása');
INSERT INTO zsm_function_functiongroup (sm_functiongroup_id, sm_function_id) VALUES
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_kontirozasok_lek'),
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_kontirozasok_edit'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_kontirozasok_lek'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_kontirozasok_edit');

INSERT INTO kontir_fej (id, torolt, kezelo, ut_mod_dat) VALUES
    (33901, 'N', 12, '2025-01-31 16:00:00'),
    (33902, 'N', 12, '2025-01-31 16:10:00');
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('KONTIR_FEJ', 1, 33901, NULL, 'Havi bérleti díj elhatárolása', NULL),
    ('KONTIR_FEJ', 1, 33902, NULL, 'Közüzemi díjak továbbszámlázása', NULL);
INSERT INTO kontir_sor (id, fej_id, telep, torolt, kezelo, ut_mod_dat) VALUES
    (33901, 33901, '001', 'N', 12, '2025-01-31 16:00:00'),
    (33902, 33901, '002', 'N', 12, '2025-01-31 16:01:00'),
    (33903, 33902, '002', 'N', 12, '2025-01-31 16:10:00');
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('KONTIR_SOR', 1, 33901, NULL, 'Bérleti díj Budapest', NULL),
    ('KONTIR_SOR', 1, 33902, NULL, 'Bérleti díj Győr', NULL),
    ('KONTIR_SOR', 1, 33903, NULL, 'Villamos energia', NULL);
INSERT INTO kontir_torzs (id, sor_id, fej_id, t_k, szazalek, dim1_kont_fkv_szam, dim4_kont_telephely, torolt, kezelo,
                          ut_mod_dat) VALUES
    (33901, 33901, 33901, 'T', 100, '52', '001', 'N', 12, '2025-01-31 16:00:00'),
    (33902, 33901, 33901, 'K', 100, '454', '001', 'N', 12, '2025-01-31 16:00:00'),
    (33903, 33902, 33901, 'T', 100, '52', '002', 'N', 12, '2025-01-31 16:01:00'),
    (33904, 33902, 33901, 'K', 100, '454', '002', 'N', 12, '2025-01-31 16:01:00'),
    (33905, 33903, 33902, 'T', 100, '53', '002', 'N', 12, '2025-01-31 16:10:00'),
    (33906, 33903, 33902, 'K', 100, '454', '002', 'N', 12, '2025-01-31 16:10:00');
INSERT INTO kontir_fej_log (eid, megnevezes, torolt, kezelo, ut_mod_dat)
    SELECT f.id, p.description, f.torolt, f.kezelo, f.ut_mod_dat FROM kontir_fej f
    JOIN params_name p ON p.table_id = 'KONTIR_FEJ' AND p.lang_id = 1 AND p.record_id = f.id;
INSERT INTO kontir_sor_log (id, fej_id, megnevezes, telep, torolt, kezelo, ut_mod_dat)
    SELECT s.id, s.fej_id, p.description, s.telep, s.torolt, s.kezelo, s.ut_mod_dat FROM kontir_sor s
    JOIN params_name p ON p.table_id = 'KONTIR_SOR' AND p.lang_id = 1 AND p.record_id = s.id;
INSERT INTO kontir_torzs_log (id, fej_id, sor_id, t_k, dim1_kont_fkv_szam, torolt, kezelo, ut_mod_dat)
    SELECT id, fej_id, sor_id, t_k, dim1_kont_fkv_szam, torolt, kezelo, ut_mod_dat FROM kontir_torzs
    WHERE id BETWEEN 33901 AND 33906;
