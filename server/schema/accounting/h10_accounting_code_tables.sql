-- The code tables of accounting that its lookup lists read (status 'E' live, 'T'
-- archived; names in params_name by the table's name), the columns the accounting data
-- modules read beside the shared ledger tables, the module close dates, and the
-- interface that switches the accounting menu on.

INSERT OR IGNORE INTO installed_interface (name, method) VALUES ('accounting', '');

CREATE TABLE k_cikkcsoport (
    k_cikkcs_id     INTEGER PRIMARY KEY,
    k_cikkcs_megnev VARCHAR2(60) NOT NULL,
    kod             VARCHAR2(10),
    status          VARCHAR2(1) NOT NULL DEFAULT 'E'
);
INSERT INTO k_cikkcsoport VALUES (32001, 'Eredeti alkatrész', 'ALK', 'E'), (32002, 'Kenőanyag', 'OLAJ', 'E'),
    (32003, 'Tartozék', 'TART', 'E'), (32004, 'Régi gumiabroncs', 'GUMI', 'T');

CREATE TABLE k_devizanemek (
    k_dev_id3     VARCHAR2(3) PRIMARY KEY,
    k_dev_megnev  VARCHAR2(40) NOT NULL,
    k_dev_szorzo  INTEGER NOT NULL DEFAULT 1,
    k_dev_idegen1 VARCHAR2(40),
    k_dev_idegen2 VARCHAR2(40),
    dec           INTEGER NOT NULL DEFAULT 2,
    tax_dec       INTEGER NOT NULL DEFAULT 0,
    rov_nev       VARCHAR2(10),
    status        VARCHAR2(1) NOT NULL DEFAULT 'E'
);
INSERT INTO k_devizanemek VALUES ('EUR', 'Euró', 1, 'Euro', 'Euro', 2, 2, '€', 'E'),
    ('HUF', 'Magyar forint', 1, 'Hungarian forint', 'Forint', 0, 0, 'Ft', 'E'),
    ('USD', 'Amerikai dollár', 1, 'US dollar', 'US-Dollar', 2, 2, '$', 'E');

CREATE TABLE k_dolgozo_besorolas (
    k_dolgtip_id     INTEGER PRIMARY KEY,
    k_dolgtip_megnev VARCHAR2(60) NOT NULL,
    status           VARCHAR2(1) NOT NULL DEFAULT 'E'
);
INSERT INTO k_dolgozo_besorolas VALUES (32001, 'Fizikai dolgozó', 'E'), (32002, 'Szellemi dolgozó', 'E'),
    (32003, 'Vezető', 'E');

CREATE TABLE k_fizmod (
    id     INTEGER PRIMARY KEY,
    megnev VARCHAR2(40) NOT NULL,
    status VARCHAR2(1) NOT NULL DEFAULT 'E'
);
INSERT INTO k_fizmod VALUES (32001, 'Készpénz', 'E'), (32002, 'Átutalás', 'E'), (32003, 'Bankkártya', 'E');

CREATE TABLE k_gk_kivitel (
    k_gkkiv_id     INTEGER PRIMARY KEY,
    k_gkkiv_megnev VARCHAR2(40) NOT NULL,
    kod            VARCHAR2(10),
    status         VARCHAR2(1) NOT NULL DEFAULT 'E'
);
INSERT INTO k_gk_kivitel VALUES (32001, 'Személyautó', 'SZGK', 'E'), (32002, 'Kisteherautó', 'KTGK', 'E');

CREATE TABLE k_gk_marka (
    k_gkmarka_id     INTEGER PRIMARY KEY,
    k_gkmarka_megnev VARCHAR2(40) NOT NULL,
    status           VARCHAR2(1) NOT NULL DEFAULT 'E'
);
INSERT INTO k_gk_marka VALUES (32001, 'Ford', 'E'), (32002, 'Volvo', 'E'), (32003, 'Mazda', 'E');

CREATE TABLE k_main_gk_marka (
    k_main_gkmarka_id      INTEGER PRIMARY KEY,
    k_main_gk_marka_megnev VARCHAR2(40) NOT NULL,
    status                 VARCHAR2(1) NOT NULL DEFAULT 'E'
);
INSERT INTO k_main_gk_marka VALUES (32001, 'Ford csoport', 'E'), (32002, 'Volvo csoport', 'E');

CREATE TABLE k_keszlettipus (
    k_keszltip_id     INTEGER PRIMARY KEY,
    k_keszltip_megnev VARCHAR2(40) NOT NULL,
    kod               VARCHAR2(10),
    status            VARCHAR2(1) NOT NULL DEFAULT 'E'
);
INSERT INTO k_keszlettipus VALUES (32001, 'Áru', 'ARU', 'E'), (32002, 'Anyag', 'ANY', 'E');

CREATE TABLE b_koltseghely (
    b_ktg_id         VARCHAR2(12) PRIMARY KEY,
    b_ktg_megnevezes VARCHAR2(60) NOT NULL,
    status           VARCHAR2(1) NOT NULL DEFAULT 'E'
);
INSERT INTO b_koltseghely VALUES ('B10', 'Belső szerviz', 'E'), ('B20', 'Belső értékesítés', 'E');

CREATE TABLE k_vev_szall_tipus (
    k_ugyftip_id     INTEGER PRIMARY KEY,
    k_ugyftip_megnev VARCHAR2(40) NOT NULL,
    status           VARCHAR2(1) NOT NULL DEFAULT 'E'
);
INSERT INTO k_vev_szall_tipus VALUES (32001, 'Belföldi vevő', 'E'), (32002, 'Belföldi szállító', 'E'),
    (32003, 'Külföldi partner', 'E');

CREATE TABLE k_ksh_szam (
    k_ksh_id     INTEGER PRIMARY KEY,
    k_ksh_megnev VARCHAR2(80) NOT NULL,
    tipus        VARCHAR2(10),
    szam         VARCHAR2(20),
    ksh_type_id  INTEGER,
    status       VARCHAR2(1) NOT NULL DEFAULT 'E'
);
INSERT INTO k_ksh_szam VALUES (32001, 'Gépjármű alkatrész', 'VTSZ', '8708', 1, 'E'),
    (32002, 'Gépjármű javítás', 'SZJ', '50.20', 2, 'E');

CREATE TABLE k_ugylet_tipus (
    k_ugyltip_id     INTEGER PRIMARY KEY,
    k_ugyltip_megnev VARCHAR2(40) NOT NULL,
    status           VARCHAR2(1) NOT NULL DEFAULT 'E'
);
INSERT INTO k_ugylet_tipus VALUES (32001, 'Új autó eladás', 'E'), (32002, 'Használt autó eladás', 'E'),
    (32003, 'Szerviz munka', 'E');

-- The projects of accounting: only projects named in the language are listed.
CREATE TABLE k_ugylet (
    id     INTEGER PRIMARY KEY,
    megnev VARCHAR2(60),
    status VARCHAR2(1) NOT NULL DEFAULT 'E'
);
INSERT INTO k_ugylet VALUES (32001, 'Flotta projekt', 'E'), (32002, 'Szervizkampány', 'E'), (32003, 'Névtelen', 'E');
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('K_UGYLET', 1, 32001, NULL, 'Flotta projekt', NULL), ('K_UGYLET', 1, 32002, NULL, 'Szervizkampány', NULL);

-- VAT types of a locality and year; flag 1 payable, else reclaimable.
CREATE TABLE k_tax_type (
    tax_type_id      INTEGER PRIMARY KEY,
    megnevezes       VARCHAR2(60) NOT NULL,
    flag             INTEGER NOT NULL DEFAULT 1,
    locality_version VARCHAR2(2) NOT NULL,
    ev               INTEGER NOT NULL,
    status           VARCHAR2(1) NOT NULL DEFAULT 'E'
);
INSERT INTO k_tax_type (tax_type_id, megnevezes, flag, locality_version, ev)
    WITH RECURSIVE years(y) AS (SELECT 2024 UNION ALL SELECT y + 1 FROM years WHERE y < 2040)
    SELECT 32000 + (y - 2024) * 2 + 1, 'Fizetendő ÁFA', 1, 'HU', y FROM years
    UNION ALL SELECT 32000 + (y - 2024) * 2 + 2, 'Levonható ÁFA', 0, 'HU', y FROM years;

CREATE TABLE company_group (
    cus_guid VARCHAR2(40) PRIMARY KEY
);

-- Vehicle cards of accounting, by deal (order) number.
CREATE TABLE t_gk_karton (
    t_gk_id         INTEGER PRIMARY KEY,
    t_gk_ugylet     VARCHAR2(30),
    t_gk_alvazszam  VARCHAR2(30)
);
INSERT INTO t_gk_karton VALUES (32001, 'U-2025/0001', 'WF0AXXGCDA1234567'), (32002, 'U-2025/0002', 'YV1MS396282345678'),
    (32003, 'U-2025/0001', 'WF0AXXGCDA7654321');

-- Header notes of accounting documents.
CREATE TABLE fej_megj (
    id         INTEGER PRIMARY KEY,
    megjegyzes VARCHAR2(200) NOT NULL
);
INSERT INTO fej_megj VALUES (32001, 'Helyesbítő bizonylat'), (32002, 'Pótlólag könyvelve');

-- The close dates the modules keep apart from the books: a VAT close of a module
-- overrides the books' VAT close date.
CREATE TABLE acc_module_close_date (
    type   INTEGER PRIMARY KEY CHECK (type BETWEEN 1 AND 7),
    c_date DATE NOT NULL
);
INSERT INTO acc_module_close_date VALUES (5, '2024-06-30 00:00:00');

-- Columns the accounting lists read beside the shared tables.
ALTER TABLE k_telephely ADD COLUMN sajat_ceg VARCHAR2(1);
ALTER TABLE k_telephely ADD COLUMN tipus VARCHAR2(1);
ALTER TABLE k_telephely ADD COLUMN aim_kod VARCHAR2(10);
ALTER TABLE k_telephely ADD COLUMN prefix_code VARCHAR2(10);
-- The site's export state for the outside books, its real (not registered) address and
-- the status of its settlement.
ALTER TABLE k_telephely ADD COLUMN export_status VARCHAR2(1);
ALTER TABLE k_telephely ADD COLUMN valodi_cim VARCHAR2(200);
ALTER TABLE k_telephely ADD COLUMN telepules_status_id INTEGER;
UPDATE k_telephely SET sajat_ceg = 'Y', tipus = 'K', prefix_code = telephely;
ALTER TABLE k_ugyintezok ADD COLUMN k_dolgtip_id INTEGER;
UPDATE k_ugyintezok SET k_dolgtip_id = 32002 WHERE k_ugyi_id IN (1, 12);
ALTER TABLE k_jogcimek ADD COLUMN dim_colname VARCHAR2(60);
ALTER TABLE k_jogcimek ADD COLUMN dim_tablename VARCHAR2(60);
ALTER TABLE konyvelesi_cimek ADD COLUMN cus_guid VARCHAR2(40);
-- The accounting prefixes are prefix rows with an owner and a status of their own.
ALTER TABLE prefix ADD COLUMN k_ugyi_id INTEGER;
ALTER TABLE prefix ADD COLUMN acc_status VARCHAR2(1);
ALTER TABLE dimenzio_leiro ADD COLUMN oszlop_tip1 VARCHAR2(1);
ALTER TABLE dimenzio_leiro ADD COLUMN oszlop_tip2 VARCHAR2(1);
ALTER TABLE dimenzio_leiro ADD COLUMN separator_no1 INTEGER;
ALTER TABLE dimenzio_leiro ADD COLUMN separator_no2 INTEGER;
ALTER TABLE dimenzio_leiro ADD COLUMN kapcs_table_id VARCHAR2(60);
ALTER TABLE dimenzio_leiro ADD COLUMN kapcs_table VARCHAR2(60);
ALTER TABLE dimenzio_leiro ADD COLUMN kapcs_id VARCHAR2(60);
UPDATE dimenzio_leiro SET oszlop_tip1 = 'C', oszlop_tip2 = 'C' WHERE dim_id IN (1, 4);
UPDATE dimenzio_leiro SET oszlop_tip1 = 'N', oszlop_tip2 = 'C', where_table = 'FKV_KARTONDIM', where_oszlop = 'DIM_ERTEK'
    WHERE dim_id IN (3, 5, 7);

-- Report definitions of the dimension-based accounting queries: a screen holds the
-- definition a window is building (per user and screen id), a report a saved one.
CREATE TABLE rip_screen (
    user_id   INTEGER NOT NULL,
    screen_id VARCHAR2(60) NOT NULL,
    main_type INTEGER,
    PRIMARY KEY (user_id, screen_id)
);
CREATE TABLE rip_screen_column (
    user_id     INTEGER NOT NULL,
    screen_id   VARCHAR2(60) NOT NULL,
    pos         INTEGER NOT NULL,
    column_id   INTEGER NOT NULL,
    scr_width   INTEGER,
    print_width INTEGER,
    sum_color   INTEGER,
    sum_wanted  VARCHAR2(1),
    sum_kind    VARCHAR2(10),
    PRIMARY KEY (user_id, screen_id, pos)
);
CREATE TABLE rip_screen_where (
    user_id      INTEGER NOT NULL,
    screen_id    VARCHAR2(60) NOT NULL,
    dimension_id INTEGER NOT NULL,
    value        VARCHAR2(100) NOT NULL,
    collector    VARCHAR2(1),
    negated      VARCHAR2(1),
    name1        VARCHAR2(100),
    name2        VARCHAR2(100)
);
CREATE TABLE rip_report (
    riport_fej_id INTEGER PRIMARY KEY,
    main_type     INTEGER,
    title         VARCHAR2(100) NOT NULL,
    zentho_id     VARCHAR2(40),
    modosithato   VARCHAR2(1) NOT NULL DEFAULT 'I',
    user_id       INTEGER
);
CREATE TABLE rip_report_column (
    riport_fej_id INTEGER NOT NULL REFERENCES rip_report (riport_fej_id),
    pos           INTEGER NOT NULL,
    column_id     INTEGER NOT NULL,
    scr_width     INTEGER,
    print_width   INTEGER,
    sum_color     INTEGER,
    sum_wanted    VARCHAR2(1),
    sum_kind      VARCHAR2(10),
    PRIMARY KEY (riport_fej_id, pos)
);
INSERT INTO qiro_sequences (name, value) VALUES ('RIP_REPORT_SEQ', 100000);
INSERT INTO rip_report (riport_fej_id, main_type, title, zentho_id, modosithato, user_id) VALUES
    (32001, 2, 'Költséghelyek forgalma', NULL, 'I', 1),
    (32002, 2, 'Központi partnerforgalom', 'Z-001', 'N', NULL);
INSERT INTO rip_report_column VALUES (32001, 0, 1, 120, 30, 0, 'N', NULL), (32001, 1, 5, 200, 50, 0, 'I', 'SUM'),
    (32002, 0, 3, 200, 50, 0, 'N', NULL);

-- The accounting year's check and last days are month and day as "MMDD".
UPDATE system_params SET str_value = '0131' WHERE code = 'kontyear_chk_day';
UPDATE system_params SET str_value = '0531' WHERE code = 'kontyear_last_day';
