-- User-defined reports: headers, run dimensions, rows, labels, BOX items, the computed
-- results per screen id, the data series with their values and the stored layout; a demo
-- balance sheet over the seeded turnover.

-- The dimensions of turnover name the turnover column they filter on.
ALTER TABLE dimenzio_leiro ADD COLUMN dim_status VARCHAR2(1) GENERATED ALWAYS AS (status) VIRTUAL;
UPDATE dimenzio_leiro SET where_table = 'fkv_forgalom', where_oszlop = 'dim1_kont_fkv_szam' WHERE dim_id = 1 AND where_oszlop IS NULL;
UPDATE dimenzio_leiro SET where_table = 'fkv_forgalom', where_oszlop = 'dim2_kont_datum' WHERE dim_id = 2 AND where_oszlop IS NULL;
UPDATE dimenzio_leiro SET where_table = 'fkv_forgalom', where_oszlop = 'dim9_knyvcim_id' WHERE dim_id = 3 AND where_oszlop IS NULL;
UPDATE dimenzio_leiro SET where_table = 'fkv_forgalom', where_oszlop = 'dim4_kont_telephely' WHERE dim_id = 4 AND where_oszlop IS NULL;
UPDATE dimenzio_leiro SET where_table = 'fkv_forgalom', where_oszlop = 'dim3_k_ktg_id' WHERE dim_id = 5 AND where_oszlop IS NULL;
UPDATE dimenzio_leiro SET where_table = 'fkv_forgalom', where_oszlop = 'dim7_k_ugyi_id' WHERE dim_id = 7 AND where_oszlop IS NULL;

-- A computed label's text is short: the AIM names file names a BOX by the longest text of
-- its row, which must be a text label's.
-- The sites' codes in the AIM files of the consolidation.
UPDATE k_telephely SET aim_kod = 'BP01' WHERE telephely = '001' AND aim_kod IS NULL;
UPDATE k_telephely SET aim_kod = 'GY01' WHERE telephely = '002' AND aim_kod IS NULL;

-- 'S' marks the items of reversal documents (get_storno_e).
ALTER TABLE fkv_forgalom ADD COLUMN kont_storno VARCHAR2(1);

CREATE TABLE k_bm98_fej (
    k_bm98fej_id  VARCHAR2(20) PRIMARY KEY,
    k_bm98fej_cim VARCHAR2(60) NOT NULL,
    zentho_id     VARCHAR2(20),
    orientation   VARCHAR2(1),
    round_type    INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE k_bm98_fej_ciklus (
    id      INTEGER PRIMARY KEY,
    head_id VARCHAR2(20) NOT NULL,
    dim_id  INTEGER NOT NULL
);
CREATE TABLE k_bm98_riport_sor (
    k_bm98_sor_id INTEGER PRIMARY KEY,
    k_bm98fej_id  VARCHAR2(20) NOT NULL,
    sor_szam      INTEGER NOT NULL
);
CREATE TABLE k_bm98_riport_cimke (
    k_bm98_cimke_id INTEGER PRIMARY KEY,
    k_bm98fej_id    VARCHAR2(20) NOT NULL,
    k_bm98_sor_id   INTEGER,
    label_type      VARCHAR2(1) NOT NULL,
    box_azonosito   VARCHAR2(20),
    cimke_szoveg    VARCHAR2(100),
    box_muvelet     VARCHAR2(1),
    box_konstans    VARCHAR2(20),
    box_maxmin      VARCHAR2(1),
    box_abs         VARCHAR2(1),
    last_year       VARCHAR2(1),
    not_chk         VARCHAR2(1),
    sorrend         INTEGER,
    excel_id        VARCHAR2(4),
    picture_path    VARCHAR2(200)
);
CREATE TABLE k_bm98_riport_new (
    k_bm98_id       INTEGER PRIMARY KEY,
    k_bm98_cimke_id INTEGER NOT NULL,
    adat_tipus      VARCHAR2(1) NOT NULL,
    adat_id         INTEGER,
    gyujto_id       INTEGER,
    muvelet         VARCHAR2(1),
    konstans        NUMBER(18,6) DEFAULT 0,
    boxmuvelet      VARCHAR2(1),
    box_maxmin      VARCHAR2(1),
    box_abs         VARCHAR2(1),
    tetel_filter    VARCHAR2(2),
    dimenzio_status VARCHAR2(40),
    dim1 VARCHAR2(60), dim2 VARCHAR2(60), dim3 VARCHAR2(60), dim4 VARCHAR2(60), dim5 VARCHAR2(60),
    dim6 VARCHAR2(60), dim7 VARCHAR2(60), dim8 VARCHAR2(60), dim9 VARCHAR2(60), dim10 VARCHAR2(60),
    dim11 VARCHAR2(60), dim12 VARCHAR2(60), dim13 VARCHAR2(60), dim14 VARCHAR2(60), dim15 VARCHAR2(60),
    dim16 VARCHAR2(60), dim17 VARCHAR2(60), dim18 VARCHAR2(60), dim19 VARCHAR2(60), dim20 VARCHAR2(60),
    dim21 VARCHAR2(60), dim22 VARCHAR2(60), dim23 VARCHAR2(60), dim24 VARCHAR2(60), dim25 VARCHAR2(60),
    dim26 VARCHAR2(60), dim27 VARCHAR2(60), dim28 VARCHAR2(60), dim29 VARCHAR2(60), dim30 VARCHAR2(60),
    dim31 VARCHAR2(60), dim32 VARCHAR2(60), dim33 VARCHAR2(60), dim34 VARCHAR2(60), dim35 VARCHAR2(60),
    dim36 VARCHAR2(60),
    car_filter      VARCHAR2(2000)
);
CREATE TABLE k_bm98_eredmeny_tmp (
    k_bm98_cimke_id INTEGER NOT NULL,
    k_bm98_id       INTEGER,
    muvelet         VARCHAR2(1),
    eredmeny        NUMBER(18,6),
    screen_id       VARCHAR2(60) NOT NULL
);
CREATE TABLE agazati_adatsorok (
    adat_id    INTEGER PRIMARY KEY,
    megnevezes VARCHAR2(60) NOT NULL,
    mertek     VARCHAR2(20),
    type       VARCHAR2(1),
    modul_id   VARCHAR2(20),
    status     VARCHAR2(1),
    deleted    VARCHAR2(1)
);
CREATE TABLE bm_98_agazati (
    t_bm_id           INTEGER PRIMARY KEY,
    adat_id           INTEGER NOT NULL,
    t_bm_telephely    VARCHAR2(10),
    t_bm_ertek        NUMBER(18,6),
    t_bm_ervenyesseg  DATE
);
-- The layout records of a report as hexadecimal text in chunks, in seq_id order.
CREATE TABLE riport_form_uj (
    seq_id    INTEGER PRIMARY KEY,
    lista_id  VARCHAR2(60) NOT NULL,
    lista_nev VARCHAR2(80),
    lista_bin VARCHAR2(2000)
);
INSERT INTO qiro_sequences (name, value) VALUES ('RIPORT_FORM_UJ_SEQ', 100000);
-- Which label and row of a copied report came from which, until the editor has taken the
-- copied layout over.
CREATE TABLE rip_masol_temp (
    fej_id     VARCHAR2(20) NOT NULL,
    regi_cimke VARCHAR2(41) NOT NULL,
    uj_cimke   VARCHAR2(41) NOT NULL
);

INSERT INTO zsm_function (function_code, description) SELECT 'konyvfunc_all_rip_edit', 'Minden riport szerkesztése'
    WHERE NOT EXISTS (SELECT 1 FROM zsm_function WHERE function_code = 'konyvfunc_all_rip_edit');
INSERT INTO zsm_function (function_code, description) SELECT 'konyvfunc_all_rip_fut', 'Minden riport futtatása'
    WHERE NOT EXISTS (SELECT 1 FROM zsm_function WHERE function_code = 'konyvfunc_all_rip_fut');
INSERT INTO zsm_function (function_code, description) SELECT 'konyvfunc_felh_riport_edit', 'Riport létrehozása'
    WHERE NOT EXISTS (SELECT 1 FROM zsm_function WHERE function_code = 'konyvfunc_felh_riport_edit');
INSERT INTO zsm_function (function_code, description) SELECT 'konyvfunc_felh_riport_fut', 'Riport futtatása'
    WHERE NOT EXISTS (SELECT 1 FROM zsm_function WHERE function_code = 'konyvfunc_felh_riport_fut');
-- The chief accountant's group edits and runs every report; the accountants' group
-- creates reports and runs them.
INSERT INTO zsm_function_functiongroup (sm_functiongroup_id, sm_function_id) VALUES
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_all_rip_edit'),
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_all_rip_fut'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_felh_riport_edit'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_all_rip_fut');

INSERT INTO k_bm98_fej (k_bm98fej_id, k_bm98fej_cim, zentho_id, orientation, round_type) VALUES
    ('34001', 'Mérleg (demó)', NULL, 'P', 0),
    ('34002', 'Eredménykimutatás (gyári)', 'EK01', 'L', 6),
    ('34003', 'Telephelyi vevőforgalom (demó)', NULL, 'P', 0);
-- The site report runs by site and by the period's buckets.
INSERT INTO k_bm98_fej_ciklus (id, head_id, dim_id) VALUES (34001, '34003', 4), (34002, '34003', 2);

INSERT INTO agazati_adatsorok (adat_id, megnevezes, mertek, type, modul_id, status, deleted) VALUES
    (34001, 'Dolgozói létszám', 'fő', 'C', 'BM98', NULL, NULL),
    (34002, 'Szervizórák', 'óra', 'A', 'BM98', NULL, NULL);
INSERT INTO bm_98_agazati (t_bm_id, adat_id, t_bm_telephely, t_bm_ertek, t_bm_ervenyesseg) VALUES
    (34001, 34001, '001', 18, '2025-01-01 00:00:00'),
    (34002, 34001, '002', 9, '2025-01-01 00:00:00'),
    (34003, 34001, '001', 21, '2025-03-01 00:00:00'),
    (34004, 34002, '001', 412, '2025-03-31 00:00:00');

-- Row ids and label ids never meet: a stored layout record names either by its key.
INSERT INTO k_bm98_riport_sor (k_bm98_sor_id, k_bm98fej_id, sor_szam) VALUES
    (34101, '34001', 1), (34102, '34001', 2), (34103, '34001', 3), (34104, '34001', 4),
    (34105, '34001', 5), (34106, '34001', 6), (34107, '34001', 7), (34108, '34001', 8),
    (34109, '34001', 9), (34110, '34001', 10), (34111, '34001', 11), (34112, '34001', 12),
    (34121, '34002', 1), (34122, '34002', 2),
    (34131, '34003', 1), (34132, '34003', 2), (34133, '34003', 3);

INSERT INTO k_bm98_riport_cimke (k_bm98_cimke_id, k_bm98fej_id, k_bm98_sor_id, label_type, box_azonosito,
                                 cimke_szoveg, box_muvelet, box_konstans, box_maxmin, box_abs, last_year, not_chk,
                                 sorrend, excel_id) VALUES
    (34001, '34001', 34101, 'V', NULL, 'CEGNEV', NULL, NULL, NULL, NULL, NULL, NULL, 1, NULL),
    (34002, '34001', 34101, 'V', NULL, 'LISTADÁTUMTÓLIG', NULL, NULL, NULL, NULL, NULL, NULL, 2, NULL),
    (34003, '34001', 34102, 'C', NULL, 'Mérleg (demó)', NULL, NULL, NULL, NULL, NULL, NULL, 1, NULL),
    (34004, '34001', 34103, 'C', NULL, 'Vevők', NULL, NULL, NULL, NULL, NULL, NULL, 1, NULL),
    (34005, '34001', 34103, 'N', 'VEVO', '31', NULL, NULL, NULL, NULL, NULL, NULL, 2, 'PS01'),
    (34006, '34001', 34104, 'C', NULL, 'Pénzeszközök', NULL, NULL, NULL, NULL, NULL, NULL, 1, NULL),
    (34007, '34001', 34104, 'N', 'PENZ', '38', NULL, NULL, NULL, NULL, NULL, NULL, 2, 'PS01'),
    (34008, '34001', 34105, 'C', NULL, 'Fizetendő ÁFA', NULL, NULL, NULL, NULL, NULL, NULL, 1, NULL),
    (34009, '34001', 34105, 'N', 'AFA', '467', NULL, NULL, 'X', NULL, NULL, NULL, 2, '-S01'),
    (34010, '34001', 34106, 'C', NULL, 'Árbevétel', NULL, NULL, NULL, NULL, NULL, NULL, 1, NULL),
    (34011, '34001', 34106, 'N', 'ARBEV', '91', NULL, NULL, NULL, 'Y', NULL, NULL, 2, '-S02'),
    (34012, '34001', 34107, 'C', NULL, 'Eszközök összesen', NULL, NULL, NULL, NULL, NULL, NULL, 1, NULL),
    (34013, '34001', 34107, 'N', 'ESZK', '31+38', NULL, NULL, NULL, NULL, NULL, NULL, 2, NULL),
    (34014, '34001', 34108, 'C', NULL, 'Létszám', NULL, NULL, NULL, NULL, NULL, NULL, 1, NULL),
    (34015, '34001', 34108, 'N', 'LETSZ', 'fő', NULL, NULL, NULL, NULL, NULL, NULL, 2, NULL),
    (34016, '34001', 34109, 'C', NULL, 'Egy főre jutó árbevétel', NULL, NULL, NULL, NULL, NULL, NULL, 1, NULL),
    (34017, '34001', 34109, 'N', 'FOARB', 'Ft/fő', NULL, NULL, NULL, NULL, NULL, NULL, 2, NULL),
    (34018, '34001', 34110, 'C', NULL, 'Árbevétel ezer Ft-ban', NULL, NULL, NULL, NULL, NULL, NULL, 1, NULL),
    (34019, '34001', 34110, 'N', 'ARBEZ', 'eFt', '/', '1000', NULL, NULL, NULL, NULL, 2, NULL),
    (34020, '34001', 34111, 'C', NULL, 'Nyomtatva:', NULL, NULL, NULL, NULL, NULL, NULL, 1, NULL),
    (34021, '34001', 34111, 'V', NULL, 'AKTUÁLISDÁTUM', NULL, NULL, NULL, NULL, NULL, NULL, 2, NULL),
    (34022, '34001', 34112, 'C', NULL, 'Telephely:', NULL, NULL, NULL, NULL, NULL, NULL, 1, NULL),
    (34023, '34001', 34112, 'V', NULL, 'TELEP', NULL, NULL, NULL, NULL, NULL, NULL, 2, NULL),
    (34024, '34001', NULL, 'N', 'SEGED', 'Segéd: vevők kétszerese', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (34031, '34002', 34121, 'C', NULL, 'Eredménykimutatás', NULL, NULL, NULL, NULL, NULL, NULL, 1, NULL),
    (34032, '34002', 34122, 'N', 'EREDM', 'Árbevétel', NULL, NULL, NULL, 'Y', NULL, NULL, 2, NULL),
    (34041, '34003', 34131, 'C', NULL, 'Telephelyi vevőforgalom', NULL, NULL, NULL, NULL, NULL, NULL, 1, NULL),
    (34042, '34003', 34132, 'S', 'DIM4', 'Telephely', NULL, NULL, NULL, NULL, NULL, NULL, 1, NULL),
    (34043, '34003', 34132, 'N', 'VEVOT', '31', NULL, NULL, NULL, NULL, NULL, NULL, 2, NULL),
    (34044, '34003', 34133, 'E', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, NULL);

INSERT INTO k_bm98_riport_new (k_bm98_id, k_bm98_cimke_id, adat_tipus, adat_id, gyujto_id, muvelet, konstans,
                               boxmuvelet, box_maxmin, box_abs, tetel_filter, dimenzio_status, dim1) VALUES
    (34001, 34005, 'F', NULL, NULL, NULL, 0, '+', NULL, NULL, '  ', 'I', '31'),
    (34002, 34007, 'F', NULL, NULL, NULL, 0, '+', NULL, NULL, '  ', 'I', '38'),
    (34003, 34009, 'F', NULL, NULL, NULL, 0, '+', NULL, NULL, '  ', 'I', '467'),
    (34004, 34011, 'F', NULL, NULL, NULL, 0, '+', NULL, NULL, '  ', 'I', '91'),
    (34005, 34013, 'G', NULL, 34005, NULL, 0, '+', NULL, NULL, NULL, NULL, NULL),
    (34006, 34013, 'G', NULL, 34007, NULL, 0, '+', NULL, NULL, NULL, NULL, NULL),
    (34007, 34015, 'C', 34001, NULL, NULL, 0, '+', NULL, NULL, NULL, NULL, NULL),
    (34008, 34017, 'G', NULL, 34011, NULL, 0, '+', NULL, NULL, NULL, NULL, NULL),
    (34009, 34017, 'G', NULL, 34015, NULL, 0, '/', NULL, NULL, NULL, NULL, NULL),
    (34010, 34019, 'G', NULL, 34011, NULL, 0, '+', NULL, NULL, NULL, NULL, NULL),
    (34011, 34024, 'F', NULL, NULL, '*', 2, '+', NULL, NULL, '  ', 'I', '31'),
    (34021, 34032, 'F', NULL, NULL, NULL, 0, '+', NULL, NULL, '  ', 'I', '9'),
    (34041, 34043, 'F', NULL, NULL, NULL, 0, '+', NULL, NULL, '  ', 'I', '31');
