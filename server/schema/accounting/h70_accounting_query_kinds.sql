-- The document kinds of the accounting query window, the dimensions and columns the
-- invoice kinds are browsed by, the built-in query definitions the menu's modes open,
-- a few posted and waiting invoice items to browse, and who may post, view and query.

-- A kind's flags: position 1 the document letter, then 'Y' for posting (2), automatic
-- posting (3), new entry (4), viewing (5), the posted-items filter (8), opening items
-- (9) and deletion (10). Groups (dimenzio_fotipus 0) hold the kinds whose fo_csoport is
-- their id: 1 the posted documents, 4 the tray.
CREATE TABLE lek_talca_tipusok (
    id               INTEGER PRIMARY KEY,
    megjelenesi_nev  VARCHAR2(60) NOT NULL,
    dimenzio_fotipus INTEGER NOT NULL DEFAULT 0,
    flags            VARCHAR2(20),
    fo_csoport       INTEGER NOT NULL DEFAULT 0,
    enabled          VARCHAR2(1) NOT NULL DEFAULT 'Y',
    sorrend          INTEGER
);
INSERT INTO lek_talca_tipusok (id, megjelenesi_nev, dimenzio_fotipus, flags, fo_csoport, enabled, sorrend) VALUES
    (1, 'Könyvelt bizonylatok', 0, NULL, 0, 'Y', 1),
    (4, 'Tálcára érkezett könyveletlen bizonylatok', 0, NULL, 0, 'Y', 2),
    (34701, 'Számlák', 4, 'SYNNY  Y', 1, 'Y', 1),
    (34702, 'Belső bizonylatok', 7, 'LYNNY  Y', 1, 'Y', 2),
    (34703, 'Pénztárak', 5, 'PYNNY  Y', 1, 'Y', 3),
    (34704, 'Bankok', 6, 'BYNNY  Y', 1, 'Y', 4),
    (34705, 'Érkezett vegyes tételek', 9, 'EYNNY  Y', 1, 'Y', 5),
    (34706, 'Saját vegyes tételek', 8, 'VYNYY  Y', 1, 'Y', 6),
    (34707, 'Nyitó tételek', 10, 'VYNYY  YY', 1, 'Y', 7),
    (34711, 'Számlák', 14, 'SYYNY    Y', 4, 'Y', 1),
    (34712, 'Belső bizonylatok', 17, 'LYYNY    Y', 4, 'Y', 2),
    (34713, 'Pénztárak', 15, 'PYYNY    Y', 4, 'Y', 3),
    (34714, 'Bankok', 16, 'BYYNY    Y', 4, 'Y', 4),
    (34715, 'Érkezett vegyes tételek', 18, 'EYYNY    Y', 4, 'Y', 5),
    (34716, 'Saját vegyes tételek', 19, 'VYNYY    Y', 4, 'Y', 6),
    (34719, 'Kivezetett bizonylatfajta', 20, 'S', 4, 'N', 9);

-- The dimensions of the invoice kinds. forgalom_oszlop names the turnover column a
-- dimension filters and shows (where_oszlop the same for the value list); sorrend orders
-- them in the tree.
ALTER TABLE dimenzio_leiro ADD COLUMN sorrend INTEGER;
ALTER TABLE dimenzio_leiro ADD COLUMN forgalom_oszlop VARCHAR2(60);
INSERT INTO dimenzio_leiro (dim_id, fo_tipus, megnevezes, tablanev, id_tipus, id_oszlop, oszlop_nev1, oszlop_nev2,
                            where_table, where_oszlop, sorrend) VALUES
    (34721, '4', 'Főkönyvi szám', 'FKV_FORGALOM', 'C', 'DIM1_KONT_FKV_SZAM', 'DIM1_KONT_FKV_SZAM', NULL,
     'FKV_FORGALOM', 'dim1_kont_fkv_szam', 1),
    (34722, '4', 'Bizonylatszám', 'FKV_FORGALOM', 'C', 'KONT_BIZSZAM', 'KONT_BIZSZAM', NULL,
     'FKV_FORGALOM', 'kont_bizszam', 2),
    (34723, '4', 'Telephely', 'FKV_FORGALOM', 'C', 'DIM4_KONT_TELEPHELY', 'DIM4_KONT_TELEPHELY', NULL,
     'FKV_FORGALOM', 'dim4_kont_telephely', 3),
    (34724, '4', 'Összeg', 'FKV_FORGALOM', 'N', 'KONT_OSSZEG', 'KONT_OSSZEG', NULL,
     'FKV_FORGALOM', 'kont_osszeg', 4),
    (34725, '4', 'Megjegyzés', 'FKV_FORGALOM', 'C', 'KONT_MEGJEGYZES', 'KONT_MEGJEGYZES', NULL,
     'FKV_FORGALOM', 'kont_megjegyzes', 5),
    (34731, '14', 'Főkönyvi szám', 'FKV_FORGALOM', 'C', 'DIM1_KONT_FKV_SZAM', 'DIM1_KONT_FKV_SZAM', NULL,
     'FKV_FORGALOM', 'dim1_kont_fkv_szam', 1),
    (34732, '14', 'Bizonylatszám', 'FKV_FORGALOM', 'C', 'KONT_BIZSZAM', 'KONT_BIZSZAM', NULL,
     'FKV_FORGALOM', 'kont_bizszam', 2),
    (34733, '14', 'Telephely', 'FKV_FORGALOM', 'C', 'DIM4_KONT_TELEPHELY', 'DIM4_KONT_TELEPHELY', NULL,
     'FKV_FORGALOM', 'dim4_kont_telephely', 3),
    (34734, '14', 'Összeg', 'FKV_FORGALOM', 'N', 'KONT_OSSZEG', 'KONT_OSSZEG', NULL,
     'FKV_FORGALOM', 'kont_osszeg', 4),
    (34735, '14', 'Megjegyzés', 'FKV_FORGALOM', 'C', 'KONT_MEGJEGYZES', 'KONT_MEGJEGYZES', NULL,
     'FKV_FORGALOM', 'kont_megjegyzes', 5),
    (34726, '4', 'Dátum', 'DATUM', 'D', NULL, 'DATUM', NULL, 'FKV_FORGALOM', 'dim2_kont_datum', 6),
    (34736, '14', 'Dátum', 'DATUM', 'D', NULL, 'DATUM', NULL, 'FKV_FORGALOM', 'dim2_kont_datum', 6);
UPDATE dimenzio_leiro SET forgalom_oszlop = where_oszlop WHERE dim_id BETWEEN 34721 AND 34736;

-- The criteria of a saved definition, as the screen's rows hold them.
CREATE TABLE rip_report_where (
    riport_fej_id INTEGER NOT NULL REFERENCES rip_report (riport_fej_id),
    pos           INTEGER NOT NULL,
    dimension_id  INTEGER NOT NULL,
    value         VARCHAR2(200),
    collector     VARCHAR2(1),
    negated       VARCHAR2(1),
    name1         VARCHAR2(200),
    name2         VARCHAR2(200)
);

-- The saved definitions by the names the query window reads.
CREATE VIEW k_riport_fej AS
SELECT r.riport_fej_id k_riportfej_id, r.title k_riport_cim, r.main_type fo_tipus, r.zentho_id, r.modosithato,
       r.user_id
FROM rip_report r;

-- The built-in definitions of the menu's modes.
INSERT INTO rip_report (riport_fej_id, main_type, title, zentho_id, modosithato, user_id) VALUES
    (34741, 4, 'Könyvelt számlák', 'RKSZ', 'I', NULL),
    (34742, 7, 'Könyvelt belső bizonylatok', 'RKBE', 'I', NULL),
    (34743, 5, 'Könyvelt pénztárak', 'RKPT', 'I', NULL),
    (34744, 6, 'Könyvelt bankok', 'RKBA', 'I', NULL),
    (34745, 9, 'Könyvelt érkezett vegyes tételek', 'RKVE', 'I', NULL),
    (34746, 8, 'Könyvelt saját vegyes tételek', 'RKSV', 'I', NULL),
    (34747, 10, 'Nyitó tételek', 'RKNV', 'I', NULL),
    (34751, 14, 'Tálcára érkezett számlák', 'RTSZ', 'I', NULL),
    (34752, 17, 'Tálcára érkezett belső bizonylatok', 'RTBE', 'I', NULL),
    (34753, 15, 'Tálcára érkezett pénztárak', 'RTPT', 'I', NULL),
    (34754, 16, 'Tálcára érkezett bankok', 'RTBA', 'I', NULL),
    (34755, 18, 'Tálcára érkezett vegyes tételek', 'RTVE', 'I', NULL),
    (34756, 19, 'Tálcára érkezett saját vegyes tételek', 'RTSV', 'I', NULL);
INSERT INTO rip_report_column (riport_fej_id, pos, column_id, scr_width, print_width, sum_color, sum_wanted, sum_kind)
SELECT r.riport_fej_id, c.pos, c.column_id + CASE WHEN r.main_type >= 14 THEN 10 ELSE 0 END, c.w, c.w / 4, 0,
       c.sw, c.sk
FROM rip_report r
JOIN (SELECT 0 pos, 34722 column_id, 120 w, 'N' sw, NULL sk UNION ALL
      SELECT 1, 34721, 100, 'N', NULL UNION ALL
      SELECT 2, 34723, 80, 'N', NULL UNION ALL
      SELECT 3, 34724, 110, 'N', NULL) c
WHERE r.riport_fej_id BETWEEN 34741 AND 34756;

-- Invoice items waiting on the tray for posting.
INSERT INTO fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, kont_megjegyzes,
                          dim1_kont_fkv_szam, dim2_kont_datum, dim4_kont_telephely, bizonylattipus) VALUES
    (34767, 'T', 'SZ-2026/00431', 63500, 'N', 'Nagy Erzsébet - alkatrész', '311', '2026-12-02 00:00:00', '001', 'S'),
    (34768, 'K', 'SZ-2026/00431', 50000, 'N', 'Nagy Erzsébet - alkatrész', '914', '2026-12-02 00:00:00', '001', 'S'),
    (34769, 'K', 'SZ-2026/00431', 13500, 'N', 'Nagy Erzsébet - alkatrész', '467', '2026-12-02 00:00:00', '001', 'S'),
    (34770, 'T', 'SZ-2026/00436', 1905000, 'N', 'Kovács és Társa Kft. - gépkocsi', '311', '2026-12-09 00:00:00', '002',
     'S'),
    (34771, 'K', 'SZ-2026/00436', 1500000, 'N', 'Kovács és Társa Kft. - gépkocsi', '911', '2026-12-09 00:00:00', '002',
     'S'),
    (34772, 'K', 'SZ-2026/00436', 405000, 'N', 'Kovács és Társa Kft. - gépkocsi', '467', '2026-12-09 00:00:00', '002',
     'S');

INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('konyvfunc_szla_megtekinthet', 'Számlák megtekintése'),
    ('konyvfunc_talca_biz_del', 'Tálca bizonylat törlése'),
    ('konyvfunc_autkont_futhat', 'Automatikus kontírozás futtatása'),
    ('konyvfunc_ins_svegyes', 'Saját vegyes tétel felvitele'),
    ('konyvfunc_nyito_tetelek_lek', 'Nyitó tételek lekérdezése'),
    ('konyvfunc_nyito_tetelek_edit', 'Nyitó tételek szerkesztése'),
    ('konyvfunc_felhaszn_leker_fut', 'Felhasználói lekérdezések futtatása'),
    ('konyvfunc_felhaszn_leker_edit', 'Felhasználói lekérdezések szerkesztése');
INSERT OR IGNORE INTO zsm_function_functiongroup (sm_functiongroup_id, sm_function_id) VALUES
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_szla_megtekinthet'),
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_nyito_tetelek_lek'),
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_felhaszn_leker_edit'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_szla_megtekinthet'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_talca_biz_del'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_autkont_futhat'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_ins_svegyes'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_nyito_tetelek_lek'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_felhaszn_leker_fut'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_felhaszn_leker_edit');

-- The definition being edited on a screen, by the names the query window reads.
CREATE VIEW k_riport_where_temp AS
SELECT w.rowid id, w.dimension_id dimenzio_id, w.value ertek, w.collector ertek_gyujto, w.negated ertek_minusz,
       w.name1 kepernyonev1, w.name2 kepernyonev2, w.screen_id, w.user_id
FROM rip_screen_where w;
CREATE VIEW k_riport_select_temp AS
SELECT c.pos oszlop_index, c.column_id dimenzio_id, c.scr_width, c.sum_wanted, c.sum_kind, c.screen_id, c.user_id
FROM rip_screen_column c;
