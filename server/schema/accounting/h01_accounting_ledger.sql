-- The general ledger that the finance and accounting windows share: the accounting
-- sites, the own company, the chart of accounts of each year, the analysis dimensions,
-- the accounting titles and the accounting partners. The demo year is 2025.

CREATE TABLE k_telephely (
    telephely VARCHAR2(10) PRIMARY KEY,
    nev       VARCHAR2(60) NOT NULL,
    -- 'E' live, 'T' archived.
    status    VARCHAR2(1) NOT NULL DEFAULT 'E'
);
INSERT INTO k_telephely (telephely, nev, status) VALUES ('001', 'Budapest', 'E'), ('002', 'Győr', 'E');
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('K_TELEPHELY', 1, 1, NULL, 'Budapest', NULL),
    ('K_TELEPHELY', 1, 2, NULL, 'Győr', NULL);

CREATE TABLE sajat_cegadatok (
    telephely       VARCHAR2(10) PRIMARY KEY REFERENCES k_telephely (telephely),
    cegnev          VARCHAR2(60),
    irszam          VARCHAR2(10),
    varos           VARCHAR2(40),
    cim             VARCHAR2(60),
    adoszam         VARCHAR2(40),
    telefon         VARCHAR2(40),
    kshszam         VARCHAR2(40),
    euadoszam       VARCHAR2(40),
    country_iso_kod VARCHAR2(40),
    smtp_server     VARCHAR2(100),
    smtp_port       INTEGER
);
INSERT INTO sajat_cegadatok (telephely, cegnev, irszam, varos, cim, adoszam, telefon, kshszam, euadoszam,
                             country_iso_kod, smtp_server, smtp_port) VALUES
    ('001', 'Qiro Autóház Kft.', '1117', 'Budapest', 'Budafoki út 60.', '12345678-2-43', '+36 1 555 0100',
     '12345678-4511-113-01', 'HU12345678', 'HU', 'localhost', 25),
    ('002', 'Qiro Autóház Kft.', '9027', 'Győr', 'Budai út 12.', '12345678-2-43', '+36 96 555 0200',
     '12345678-4511-113-08', 'HU12345678', 'HU', 'localhost', 25);

CREATE TABLE dimenzio_leiro (
    dim_id       INTEGER PRIMARY KEY,
    dimenzio_id  INTEGER GENERATED ALWAYS AS (dim_id) VIRTUAL,
    -- 2 for the dimensions of turnover.
    fo_tipus     VARCHAR2(2) NOT NULL,
    megnevezes   VARCHAR2(60) NOT NULL,
    tablanev     VARCHAR2(60),
    -- 'C' text, 'N' number, 'D' date.
    id_tipus     VARCHAR2(1),
    id_oszlop    VARCHAR2(60),
    oszlop_nev1  VARCHAR2(60),
    oszlop_nev2  VARCHAR2(60),
    where_table  VARCHAR2(60),
    where_oszlop VARCHAR2(60),
    status       VARCHAR2(1) NOT NULL DEFAULT 'E'
);
INSERT INTO dimenzio_leiro (dim_id, fo_tipus, megnevezes, tablanev, id_tipus, id_oszlop, oszlop_nev1, oszlop_nev2)
VALUES
    (1, '2', 'Főkönyvi szám', 'FOKONYVI_KARTON', 'C', 'FKV_SZAMLASZAM', 'FKV_SZAMLASZAM', 'FKV_MEGNEVEZES'),
    (2, '2', 'Dátum', NULL, 'D', NULL, 'DATUM', NULL),
    (3, '2', 'Partner', 'KONYVELESI_CIMEK', 'N', 'KNYVCIM_ID', 'KNYVCIM_ID', 'KNYVCIM_NEV'),
    (4, '2', 'Telephely', 'K_TELEPHELY', 'C', 'TELEPHELY', 'TELEPHELY', 'NEV'),
    (5, '2', 'Költséghely', 'COSTCOVER', 'N', 'COSTCOVER_ID', 'COSTCOVER_ID', 'PARAMS_NAME'),
    (7, '2', 'Ügyintéző', 'K_UGYINTEZOK', 'N', 'K_UGYI_ID', 'K_UGYI_ID', 'K_UGYI_NEV');

CREATE TABLE fokonyvi_karton (
    fkv_id                 INTEGER PRIMARY KEY,
    fkv_szamlaszam         VARCHAR2(12) NOT NULL,
    fkv_megnevezes         VARCHAR2(80) NOT NULL,
    fkv_idegennev1         VARCHAR2(80),
    fkv_idegennev2         VARCHAR2(80),
    fkv_ervenyessegiev     INTEGER NOT NULL,
    fkv_torolt             VARCHAR2(1),
    fkv_gyujtoszam         VARCHAR2(1) NOT NULL DEFAULT 'N',
    fkv_gyujtorekont       VARCHAR2(1) NOT NULL DEFAULT 'N',
    fkv_dimenzio_status    VARCHAR2(40),
    fkv_folyoszamlas       VARCHAR2(1) NOT NULL DEFAULT 'N',
    fkv_folyoszamla_dim_no INTEGER REFERENCES dimenzio_leiro (dim_id),
    fkv_afa                VARCHAR2(1),
    technikai_tul          VARCHAR2(1),
    variable_symbol        VARCHAR2(1),
    curr                   VARCHAR2(1),
    fkv_tnyito             NUMBER(18,2) DEFAULT 0,
    fkv_knyito             NUMBER(18,2) DEFAULT 0,
    fkv_tegyenleg          NUMBER(18,2) DEFAULT 0,
    fkv_kegyenleg          NUMBER(18,2) DEFAULT 0,
    muvelet                VARCHAR2(1),
    k_ugyi_id              INTEGER,
    UNIQUE (fkv_szamlaszam, fkv_ervenyessegiev)
);
INSERT INTO qiro_sequences (name, value) VALUES ('FOKONYVI_KARTON_SEQ', 100000);
-- The dimension mask: the letter at position n is dimension n, 'K' required, 'N' not used.
INSERT INTO fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, fkv_ervenyessegiev, fkv_gyujtoszam,
                             fkv_gyujtorekont, fkv_dimenzio_status, fkv_folyoszamlas, fkv_folyoszamla_dim_no,
                             fkv_afa, variable_symbol) VALUES
    (1, '3', 'Követelések', 2025, 'Y', 'N', 'KKNNNNNN', 'N', NULL, NULL, NULL),
    (2, '31', 'Vevők', 2025, 'Y', 'N', 'KKKKNNNN', 'N', NULL, NULL, NULL),
    (3, '311', 'Belföldi vevők', 2025, 'N', 'N', 'KKKKNNNN', 'V', 3, NULL, 'Y'),
    (4, '38', 'Pénzeszközök', 2025, 'Y', 'N', 'KKNNNNNN', 'N', NULL, NULL, NULL),
    (5, '381', 'Pénztár', 2025, 'N', 'N', 'KKNKNNNN', 'N', NULL, NULL, NULL),
    (6, '3811', 'Pénztár Győr', 2025, 'N', 'N', 'KKNKNNNN', 'N', NULL, NULL, NULL),
    (7, '384', 'Elszámolási betétszámla', 2025, 'N', 'N', 'KKNKNNNN', 'N', NULL, NULL, NULL),
    (8, '4', 'Kötelezettségek', 2025, 'Y', 'N', 'KKNNNNNN', 'N', NULL, NULL, NULL),
    (9, '45', 'Rövid lejáratú kötelezettségek', 2025, 'Y', 'N', 'KKNNNNNN', 'N', NULL, NULL, NULL),
    (10, '454', 'Szállítók', 2025, 'N', 'N', 'KKKKNNNN', 'S', 3, NULL, 'Y'),
    (11, '46', 'Adók', 2025, 'Y', 'N', 'KKNNNNNN', 'N', NULL, NULL, NULL),
    (12, '466', 'Előzetesen felszámított ÁFA', 2025, 'N', 'N', 'KKNKNNNN', 'N', NULL, 'V', NULL),
    (13, '467', 'Fizetendő ÁFA', 2025, 'N', 'N', 'KKNKNNNN', 'N', NULL, 'F', NULL),
    (14, '468', 'ÁFA elszámolás', 2025, 'N', 'N', 'KKNKNNNN', 'N', NULL, NULL, NULL),
    (15, '5', 'Költségnemek', 2025, 'Y', 'N', 'KKNNNNNN', 'N', NULL, NULL, NULL),
    (16, '51', 'Anyagköltség', 2025, 'N', 'N', 'KKNKKNNN', 'N', NULL, NULL, NULL),
    (17, '52', 'Igénybe vett szolgáltatások', 2025, 'N', 'N', 'KKNKKNNN', 'N', NULL, NULL, NULL),
    (18, '53', 'Egyéb szolgáltatások', 2025, 'N', 'N', 'KKNKKNNN', 'N', NULL, NULL, NULL),
    (19, '54', 'Bérköltség', 2025, 'N', 'N', 'KKNKKNNN', 'N', NULL, NULL, NULL),
    (20, '56', 'Bérjárulékok', 2025, 'N', 'N', 'KKNKKNNN', 'N', NULL, NULL, NULL),
    (21, '57', 'Értékcsökkenési leírás', 2025, 'N', 'N', 'KKNKKNNN', 'N', NULL, NULL, NULL),
    (22, '9', 'Értékesítés árbevétele', 2025, 'Y', 'N', 'KKNNNNNN', 'N', NULL, NULL, NULL),
    (23, '91', 'Belföldi értékesítés', 2025, 'Y', 'N', 'KKNNNNNN', 'N', NULL, NULL, NULL),
    (24, '911', 'Új gépjármű értékesítés', 2025, 'N', 'N', 'KKKKKNNN', 'N', NULL, NULL, NULL),
    (25, '912', 'Használt gépjármű értékesítés', 2025, 'N', 'N', 'KKKKKNNN', 'N', NULL, NULL, NULL),
    (26, '913', 'Alkatrész értékesítés', 2025, 'N', 'N', 'KKKKKNNN', 'N', NULL, NULL, NULL),
    (27, '914', 'Szerviz szolgáltatás', 2025, 'N', 'N', 'KKKKKNNN', 'N', NULL, NULL, NULL),
    (28, '96', 'Egyéb bevételek', 2025, 'N', 'N', 'KKNKKNNN', 'N', NULL, NULL, NULL),
    (29, '97', 'Pénzügyi műveletek bevételei', 2025, 'N', 'N', 'KKNKNNNN', 'N', NULL, NULL, NULL),
    (30, '98', 'Rendkívüli bevételek', 2025, 'N', 'N', 'KKNKNNNN', 'N', NULL, NULL, NULL);
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'FOKONYVI_KARTON', 1, fkv_id, NULL, fkv_megnevezes, NULL FROM fokonyvi_karton;

CREATE TABLE k_jogcimek (
    k_jogc_id          VARCHAR2(20) PRIMARY KEY,
    k_jogc_megnevezes  VARCHAR2(60) NOT NULL,
    k_jogc_tipus       VARCHAR2(1),
    booking_category   INTEGER,
    -- 'K' debit, 'B' credit, 'M' general.
    beki_tipus         VARCHAR2(1),
    k_jogc_fkvszam     VARCHAR2(12),
    k_jogc_fkvszam_k   VARCHAR2(12),
    k_jogc_dimenziok   VARCHAR2(40),
    alternativ_enabled VARCHAR2(1) NOT NULL DEFAULT 'N',
    k_alternativ_enabled VARCHAR2(1) NOT NULL DEFAULT 'N',
    costcover_id       INTEGER,
    tax_type_id        INTEGER,
    vevo_szall         VARCHAR2(1),
    no_konyv           VARCHAR2(1),
    system_code        VARCHAR2(1),
    torolt             VARCHAR2(1)
);
INSERT INTO k_jogcimek (k_jogc_id, k_jogc_megnevezes, k_jogc_tipus, booking_category, beki_tipus,
                        k_jogc_fkvszam, k_jogc_dimenziok, vevo_szall) VALUES
    ('911001', 'Új gépjármű eladás', 'S', 1, 'B', '911', 'KKKKKNNN', 'V'),
    ('913001', 'Alkatrész eladás', 'S', 1, 'B', '913', 'KKKKKNNN', 'V'),
    ('914001', 'Szerviz munkadíj', 'S', 1, 'B', '914', 'KKKKKNNN', 'V'),
    ('521001', 'Igénybe vett szolgáltatás', 'P', 2, 'K', '52', 'KKNKKNNN', 'S');
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'K_JOGCIMEK', 1, CAST(k_jogc_id AS INTEGER), NULL, k_jogc_megnevezes, NULL FROM k_jogcimek;

CREATE TABLE konyvelesi_cimek (
    knyvcim_id      INTEGER PRIMARY KEY,
    knyvcim_nev     VARCHAR2(100) NOT NULL,
    knyvcim_varos   VARCHAR2(40),
    knyvcim_irszam  VARCHAR2(10),
    knyvcim_utca    VARCHAR2(60),
    knyvcim_adoszam VARCHAR2(40),
    knyvcim_telefon VARCHAR2(40),
    knyvcim_euadoszam VARCHAR2(40),
    country_iso_kod VARCHAR2(40),
    szall_fkv_szam  VARCHAR2(12),
    vevo_fkv_szam   VARCHAR2(12),
    ugyftip_id      INTEGER,
    knyvcim_status  VARCHAR2(1) NOT NULL DEFAULT 'E'
);
INSERT INTO qiro_sequences (name, value) VALUES ('KONYVELESI_CIMEK_SEQ', 100000);
INSERT INTO konyvelesi_cimek (knyvcim_id, knyvcim_nev, knyvcim_varos, knyvcim_irszam, knyvcim_utca, knyvcim_adoszam,
                              country_iso_kod, szall_fkv_szam, vevo_fkv_szam) VALUES
    (1, 'Kovács és Társa Bt.', 'Budapest', '1095', 'Soroksári út 30.', '23456789-2-43', 'HU', '454', '311'),
    (2, 'Rába Logisztika Zrt.', 'Győr', '9024', 'Szent Imre út 8.', '34567890-2-08', 'HU', '454', '311');
