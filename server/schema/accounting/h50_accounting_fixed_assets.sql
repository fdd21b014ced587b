-- The fixed-asset register: groups, movement kinds, depreciation methods, the assets with
-- their depreciation keys, movements and accessories, the register's system parameters
-- and the rights of the accountants' groups. An asset's values are never stored as
-- totals: the functions of the area sum its movements (signed contributions) up to a day.

-- A group's ledger accounts by number (and id where the register keeps one): value
-- increase, depreciation, value decrease, depreciation reversal, activation.
CREATE TABLE targyi_eszk_csop (
    id             INTEGER PRIMARY KEY,
    megnev         VARCHAR2(60) NOT NULL,
    prefix         VARCHAR2(5),
    torolt         VARCHAR2(1) NOT NULL DEFAULT 'N',
    tfokonyv       VARCHAR2(20),
    tfokonyvid     INTEGER,
    kfokonyv       VARCHAR2(20),
    kfokonyvid     INTEGER,
    tcsfokonyv     VARCHAR2(20),
    tcsfokonyvid   INTEGER,
    kcsfokonyv     VARCHAR2(20),
    kcsfokonyvid   INTEGER,
    tecsfokonyv    VARCHAR2(20),
    tecsfokid      INTEGER,
    kecsfokonyv    VARCHAR2(20),
    kecsfokid      INTEGER,
    tecs_csfokonyv VARCHAR2(20),
    kecs_csfokonyv VARCHAR2(20),
    takt_fokonyv   VARCHAR2(20),
    kakt_fokonyv   VARCHAR2(20),
    kezelo         INTEGER,
    ut_mod_dat     DATE
);

-- Movement kinds (id 2: an accessory moved to another asset): each sign column says what
-- a movement of the kind does to the card's value: '+' adds, '-' subtracts, '0' zeroes,
-- empty leaves it alone (a depreciation moves no value: its depreciation lowers the nets).
CREATE TABLE targyi_mozg (
    id              INTEGER PRIMARY KEY,
    kod             VARCHAR2(10) NOT NULL,
    megnev          VARCHAR2(60) NOT NULL,
    brutto          VARCHAR2(1),
    netto           VARCHAR2(1),
    tnetto          VARCHAR2(1),
    evesertekcsokk  VARCHAR2(1),
    halmertekcsokk  VARCHAR2(1),
    tevesertekcsokk VARCHAR2(1),
    thalmertekcsokk VARCHAR2(1),
    ecs_szamitas    VARCHAR2(1),
    fix             VARCHAR2(1),
    kapcs_mozg      INTEGER,
    torolt          VARCHAR2(1) NOT NULL DEFAULT 'N',
    kezelo          INTEGER,
    ut_mod_dat      DATE
);

CREATE TABLE ecs_tipus (
    id                INTEGER PRIMARY KEY,
    megnev            VARCHAR2(60) NOT NULL,
    ev                INTEGER,
    ecs_fennmarado_ev VARCHAR2(1),
    locality_version  VARCHAR2(2) NOT NULL DEFAULT 'HU',
    torolt            VARCHAR2(1) NOT NULL DEFAULT 'N',
    ecs_alap          INTEGER NOT NULL DEFAULT 0,
    ecs_azonos        INTEGER NOT NULL DEFAULT 0,
    elso_ev           NUMBER,
    tovabbi_ev        NUMBER,
    increased_price   NUMBER,
    ecs_mikortol      INTEGER NOT NULL DEFAULT 0,
    ecs_ev_honap      INTEGER NOT NULL DEFAULT 0,
    ecs_nap_honap     INTEGER NOT NULL DEFAULT 0,
    ecs_evenbelul_nincs_ecs VARCHAR2(1),
    ecs_eladaskor_fel_ecs   VARCHAR2(1),
    round_type        INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE targyi_eszk (
    id             INTEGER PRIMARY KEY,
    azonosito      VARCHAR2(8) NOT NULL,
    megnevezes     VARCHAR2(50) NOT NULL,
    telep          VARCHAR2(10),
    leltszam       VARCHAR2(20),
    leltdat        DATE,
    csoport        INTEGER,
    koltseghely    VARCHAR2(12),
    mennyiseg      NUMBER,
    egysegar       NUMBER,
    ebrutto        NUMBER,
    tart_ert       VARCHAR2(1),
    maradvert      NUMBER,
    bszamla_id     VARCHAR2(40),
    rendeles       VARCHAR2(40),
    gyari_szam     VARCHAR2(30),
    gyart_dat      DATE,
    gyart_orsz     VARCHAR2(2),
    ksh_id         INTEGER,
    gyarto_nev     VARCHAR2(30),
    uzhely_dat     DATE,
    garancia_v     DATE,
    szall_dat      DATE,
    eszamla_id     VARCHAR2(40),
    szallito       INTEGER,
    itj_bto        VARCHAR2(30),
    ukarb_dat      DATE,
    karb_gyak_n    INTEGER,
    fejl_tart      VARCHAR2(1),
    dolgozo        INTEGER,
    -- 1 deleted, 2 not live, 3 suspended, 4 discarded, 5 written off, 6 live.
    torolve        INTEGER NOT NULL DEFAULT 6,
    fejl_tartertek NUMBER,
    fejl_tarttol   DATE,
    fejl_tartig    DATE,
    project        INTEGER,
    megjegyzes     VARCHAR2(250),
    kezelo         INTEGER,
    ut_mod_dat     DATE,
    ut_ecs         DATE,
    prefix         VARCHAR2(5),
    prefix_num     INTEGER,
    fkv_szam       VARCHAR2(20),
    tipus          VARCHAR2(10),
    agazat         VARCHAR2(10),
    gyarto_kod     VARCHAR2(10),
    besz_forras    VARCHAR2(10),
    megjegyzid     INTEGER,
    tmaradvert     NUMBER,
    -- The values the card was saved with (the card of an asset without movements).
    brutto         NUMBER,
    netto          NUMBER,
    tnetto         NUMBER,
    halmecs        NUMBER,
    thalmecs       NUMBER,
    evesecs        NUMBER,
    tevesecs       NUMBER,
    konsz_netto    NUMBER,
    konsz_halm_ecs NUMBER,
    konsz_eves_ecs NUMBER
);

CREATE TABLE targyi_kulcsok (
    id              INTEGER PRIMARY KEY,
    targyi_id       INTEGER NOT NULL,
    leirasimod      INTEGER,
    kulcs           NUMBER,
    leirasimod_ado  INTEGER,
    torvkulcs       NUMBER,
    konsz_kulcs     NUMBER,
    mikortol        DATE NOT NULL,
    lej_datum       DATE,
    torvlej_datum   DATE,
    konsz_lej_datum DATE,
    felv_datum      DATE,
    kezelo          INTEGER,
    koltsegh        VARCHAR2(12),
    szazalek        NUMBER,
    dolgozo         INTEGER,
    ut_mod_dat      DATE
);

-- A movement keeps the card's values after it; what it contributes is the difference to
-- the asset's movement before it.
CREATE TABLE targyi_forg (
    id              INTEGER PRIMARY KEY,
    targyi_id       INTEGER NOT NULL,
    sorszam         INTEGER,
    mozgaskod       INTEGER NOT NULL,
    datumtol        DATE,
    datumig         DATE NOT NULL,
    ecs_tipus       INTEGER,
    torv_leirasimod INTEGER,
    ecs_szaz_sz     NUMBER,
    ecs_szaz_t      NUMBER,
    konsz_ecs_szaz  NUMBER,
    ertek           NUMBER,
    ertekcsokk      NUMBER,
    tertekcsokk     NUMBER,
    konsz_ecs       NUMBER,
    brutto          NUMBER,
    netto           NUMBER,
    tnetto          NUMBER,
    evesertekcsokk  NUMBER,
    halmertekcsokk  NUMBER,
    tevesertekcsokk NUMBER,
    thalmertekcsokk NUMBER,
    konsz_netto     NUMBER,
    konsz_halm_ecs  NUMBER,
    konsz_eves_ecs  NUMBER,
    koltsegh        VARCHAR2(12),
    tart            INTEGER NOT NULL DEFAULT 0,
    fok_feladas     INTEGER NOT NULL DEFAULT 0,
    fok_felad_dat   DATE,
    kezelo          INTEGER,
    ut_mod_dat      DATE,
    konyvidosz      VARCHAR2(10),
    t_szlafej_id    INTEGER,
    biz_sz          VARCHAR2(40)
);

CREATE TABLE targyi_tartozek (
    id             INTEGER PRIMARY KEY,
    targyi_id      INTEGER NOT NULL,
    sorszam        INTEGER,
    megnevezes     VARCHAR2(100),
    biz_szam       VARCHAR2(30),
    ertek          NUMBER,
    ertekcs        NUMBER,
    tertekcs       NUMBER,
    konsz_eves_ecs NUMBER,
    uzhely_dat     DATE,
    torolve        INTEGER NOT NULL DEFAULT 6,
    muszaki_adatok VARCHAR2(250),
    kezelo         INTEGER,
    ut_mod_dat     DATE,
    t_szlatet_id   VARCHAR2(30),
    eid            INTEGER,
    hertekcs       NUMBER,
    thertekcs      NUMBER,
    konsz_halm_ecs NUMBER
);

INSERT INTO qiro_sequences (name, value) VALUES ('TARGYI_ESZK_CSOP_SEQ', 33600), ('ECS_TIPUS_SEQ', 33600), ('TARGYI_MOZG_SEQ', 33600), ('TARGYI_ESZK_SEQ', 33600), ('TARGYI_KULCSOK_SEQ', 33600),
    ('TARGYI_FORG_SEQ', 33600), ('TARGYI_TARTOZEK_SEQ', 33600);

INSERT INTO targyi_eszk_csop (id, megnev, prefix) VALUES
    (33501, 'Járművek', 'JM'),
    (33502, 'Műhelyi gépek, berendezések', 'GB'),
    (33503, 'Irodai eszközök', NULL);
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('TARGYI_ESZK_CSOP', 1, 33501, NULL, 'Járművek', NULL),
    ('TARGYI_ESZK_CSOP', 1, 33502, NULL, 'Műhelyi gépek, berendezések', NULL),
    ('TARGYI_ESZK_CSOP', 1, 33503, NULL, 'Irodai eszközök', NULL);

INSERT INTO targyi_mozg (id, kod, megnev, brutto, netto, tnetto, evesertekcsokk, halmertekcsokk, tevesertekcsokk,
                         thalmertekcsokk, ecs_szamitas, fix, kapcs_mozg) VALUES
    (1, 'AKT', 'Aktiválás', '+', '+', '+', NULL, NULL, NULL, NULL, 'N', 'Y', NULL),
    (2, 'ATAD', 'Tartozék átadás', '-', '-', '-', NULL, NULL, NULL, NULL, 'N', 'Y', NULL),
    (3, 'NOV', 'Érték növekedés', '+', '+', '+', NULL, NULL, NULL, NULL, 'N', 'N', NULL),
    (4, 'CSO', 'Érték csökkenés', '-', '-', '-', NULL, NULL, NULL, NULL, 'N', 'N', NULL),
    (5, 'KIV', 'Kivezetés', '0', '0', '0', '0', '0', '0', '0', 'I', 'Y', NULL),
    (6, 'RAKT', 'Ráaktiválás', '+', '+', '+', NULL, NULL, NULL, NULL, 'N', 'N', NULL),
    (7, 'ECS', 'Értékcsökkenés', NULL, NULL, NULL, '+', '+', '+', '+', 'I', 'Y', NULL),
    (8, 'ATV', 'Tartozék átvétel', '+', '+', '+', NULL, NULL, NULL, NULL, 'N', 'Y', NULL);
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('TARGYI_MOZG', 1, 1, NULL, 'Aktiválás', NULL), ('TARGYI_MOZG', 1, 2, NULL, 'Tartozék átadás', NULL),
    ('TARGYI_MOZG', 1, 3, NULL, 'Érték növekedés', NULL), ('TARGYI_MOZG', 1, 4, NULL, 'Érték csökkenés', NULL),
    ('TARGYI_MOZG', 1, 5, NULL, 'Kivezetés', NULL), ('TARGYI_MOZG', 1, 6, NULL, 'Ráaktiválás', NULL),
    ('TARGYI_MOZG', 1, 7, NULL, 'Értékcsökkenés', NULL), ('TARGYI_MOZG', 1, 8, NULL, 'Tartozék átvétel', NULL);

INSERT INTO ecs_tipus (id, megnev, ev, ecs_fennmarado_ev, locality_version) VALUES
    (1, 'Lineáris (kulcs szerint)', 0, 'N', 'HU'),
    (2, 'Egyösszegű leírás', 0, 'N', 'HU'),
    (3, 'Lineáris, évek szerint', 5, 'I', 'HU'),
    (4, 'Rovnoměrné odpisy', 5, 'N', 'CZ');
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('ECS_TIPUS', 1, 1, NULL, 'Lineáris (kulcs szerint)', NULL), ('ECS_TIPUS', 1, 2, NULL, 'Egyösszegű leírás', NULL),
    ('ECS_TIPUS', 1, 3, NULL, 'Lineáris, évek szerint', NULL);

-- Identifiers are numbers (the locality compares them as numbers); four assets: a service car fully depreciated, a lift with two keys, a computer from
-- invoice items, and a deleted printer.
INSERT INTO targyi_eszk (id, azonosito, megnevezes, telep, leltszam, csoport, koltseghely, mennyiseg, egysegar,
                         ebrutto, tart_ert, maradvert, bszamla_id, gyari_szam, uzhely_dat, szallito, fejl_tart,
                         dolgozo, torolve, kezelo, ut_ecs, prefix, prefix_num, megjegyzes) VALUES
    (33501, '41', 'Suzuki Vitara szervizautó', '001', '41', 33501, '0201', 1, 6200000, 6200000, 'N', 0,
     'SZ-2019/0412', 'TSMLYD21S00123456', '2019-05-02 00:00:00', NULL, 'N', 12, 6, 12, '2024-05-01 00:00:00', NULL, NULL,
     'Szerviz mozgó egység'),
    (33502, '7', 'Kétoszlopos emelő 4 t', '002', '7', 33502, '0202', 1, 1850000, 1850000, 'N', 50000,
     'BE-2023/0088', 'EM4T-22-0917', '2023-03-15 00:00:00', NULL, 'N', 12, 6, 12, '2025-12-31 00:00:00', NULL, NULL,
     NULL),
    (33503, '12', 'Irodai számítógép', '001', '12', 33503, '0102', 1, 480000, 480000, 'I', 0, 'IT-2025/1130', NULL,
     '2025-11-30 00:00:00', NULL, 'N', 12, 6, 12, '2025-11-30 00:00:00', NULL, NULL, NULL),
    (33504, '9', 'Lézernyomtató', '001', '9', 33503, '0102', 1, 90000, 90000, 'N', 0, NULL, NULL,
     '2020-02-01 00:00:00', NULL, 'N', NULL, 1, 12, '2020-02-01 00:00:00', NULL, NULL, 'Selejtezésre vár');

INSERT INTO targyi_kulcsok (id, targyi_id, leirasimod, kulcs, leirasimod_ado, torvkulcs, mikortol, lej_datum,
                            torvlej_datum, felv_datum, kezelo, szazalek) VALUES
    (33501, 33501, 1, 20, 1, 20, '2019-05-02 00:00:00', '2024-04-30 00:00:00', '2024-04-30 00:00:00',
     '2019-05-02 00:00:00', 12, 100),
    (33502, 33502, 1, 14.5, 1, 14.5, '2023-03-15 00:00:00', '2030-01-30 00:00:00', '2030-01-30 00:00:00',
     '2023-03-15 00:00:00', 12, 100),
    (33503, 33502, 1, 20, 1, 14.5, '2025-01-01 00:00:00', '2027-12-31 00:00:00', '2030-01-30 00:00:00',
     '2025-01-02 00:00:00', 12, 100),
    (33504, 33503, 3, 0, 3, 0, '2025-11-30 00:00:00', '2030-11-30 00:00:00', '2030-11-30 00:00:00',
     '2025-11-30 00:00:00', 12, 100);

INSERT INTO targyi_forg (id, targyi_id, sorszam, mozgaskod, datumtol, datumig, ecs_tipus, torv_leirasimod,
                         ecs_szaz_sz, ecs_szaz_t, ertek, ertekcsokk, tertekcsokk, brutto, netto, tnetto,
                         evesertekcsokk, halmertekcsokk, tevesertekcsokk, thalmertekcsokk, fok_feladas, kezelo,
                         ut_mod_dat) VALUES
    (33501, 33501, 1, 1, '2019-05-02 00:00:00', '2019-05-02 00:00:00', 1, 1, 20, 20, 6200000, 0, 0, 6200000,
     6200000, 6200000, 0, 0, 0, 0, 1, 12, '2019-05-02 00:00:00'),
    (33502, 33501, 2, 7, '2019-05-03 00:00:00', '2024-05-01 00:00:00', 1, 1, 20, 20, 0, 6200000, 6200000,
     6200000, 0, 0, 413333, 6200000, 413333, 6200000, 1, 12, '2024-05-02 00:00:00'),
    (33503, 33502, 1, 1, '2023-03-15 00:00:00', '2023-03-15 00:00:00', 1, 1, 14.5, 14.5, 1850000, 0, 0, 1850000,
     1850000, 1850000, 0, 0, 0, 0, 1, 12, '2023-03-15 00:00:00'),
    (33504, 33502, 2, 7, '2023-03-16 00:00:00', '2025-12-31 00:00:00', 1, 1, 20, 14.5, 0, 701000, 701000, 1850000,
     1149000, 1149000, 370000, 701000, 268250, 701000, 0, 12, '2026-01-05 00:00:00'),
    (33505, 33503, 1, 1, '2025-11-30 00:00:00', '2025-11-30 00:00:00', 3, 3, 0, 0, 480000, 0, 0, 480000, 480000,
     480000, 0, 0, 0, 0, 0, 12, '2025-11-30 00:00:00');

INSERT INTO targyi_tartozek (id, targyi_id, sorszam, megnevezes, biz_szam, ertek, uzhely_dat, torolve, kezelo) VALUES
    (33501, 33503, 1, 'Asztali számítógép', 'IT-2025/1130', 390000, '2025-11-30 00:00:00', 6, 12),
    (33502, 33503, 2, 'Monitor 27"', 'IT-2025/1130', 90000, '2025-11-30 00:00:00', 6, 12);

-- The register's parameters: the movement kinds of a first activation, of an activation
-- onto a valued asset and of an accessory moved in or out.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (33500, NULL, 'targyi', NULL, NULL, NULL, NULL, 'Tárgyi eszközök'),
    (33501, 33500, 'targyi_uj_akt', 'N', NULL, 1, NULL, 'Tárgyi eszköz első aktiválás mozgásneme'),
    (33502, 33500, 'targyi_r_akt', 'N', NULL, 6, NULL, 'Tárgyi eszköz ráaktiválás mozgásneme'),
    (33503, 33500, 'targyi_atv_plusz', 'N', NULL, 8, NULL, 'Tartozék átvétel mozgásneme'),
    (33504, 33500, 'targyi_atv_minusz', 'N', NULL, 2, NULL, 'Tartozék átadás mozgásneme'),
    (33505, NULL, 'asset_prefix', 'F', NULL, NULL, NULL, 'Tárgyi eszköz azonosító a csoport prefixéből'),
    (33506, NULL, 'targyi_konsz', 'F', NULL, NULL, NULL, 'Konszolidált értékcsökkenés');
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('SYSTEM_PARAMS', 1, 33501, NULL, 'Tárgyi eszköz első aktiválás mozgásneme', NULL),
    ('SYSTEM_PARAMS', 1, 33502, NULL, 'Tárgyi eszköz ráaktiválás mozgásneme', NULL),
    ('SYSTEM_PARAMS', 1, 33503, NULL, 'Tartozék átvétel mozgásneme', NULL),
    ('SYSTEM_PARAMS', 1, 33504, NULL, 'Tartozék átadás mozgásneme', NULL);

INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('konyvfunc_targyieszk_lek', 'Tárgyi eszközök megtekintése'),
    ('konyvfunc_targyieszk_edit', 'Tárgyi eszközök szerkesztése'),
    ('konyvfunc_targyieszk_felad', 'Tárgyi eszközök feladása');
INSERT OR IGNORE INTO zsm_function_functiongroup (sm_functiongroup_id, sm_function_id) VALUES
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_targyieszk_felad'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_targyieszk_felad'),
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_targyieszk_lek'),
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_targyieszk_edit'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_targyieszk_lek'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_targyieszk_edit');

-- The fixed-asset accounts of the current year's chart, and the groups' accounts.
INSERT INTO fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, fkv_ervenyessegiev, fkv_gyujtoszam) VALUES
    (33901, '141', 'Termelő gépek, berendezések', CAST(strftime('%Y', 'now') AS INTEGER), 'Y'),
    (33902, '1411', 'Műhelyi gépek, berendezések', CAST(strftime('%Y', 'now') AS INTEGER), 'N'),
    (33903, '1412', 'Járművek', CAST(strftime('%Y', 'now') AS INTEGER), 'N'),
    (33904, '1491', 'Gépek terv szerinti értékcsökkenése', CAST(strftime('%Y', 'now') AS INTEGER), 'N'),
    (33905, '571', 'Terv szerinti értékcsökkenési leírás', CAST(strftime('%Y', 'now') AS INTEGER), 'N');
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'FOKONYVI_KARTON', 1, fkv_id, NULL, fkv_megnevezes, NULL FROM fokonyvi_karton
    WHERE fkv_id BETWEEN 33901 AND 33905;
UPDATE targyi_eszk_csop SET tfokonyv = '1412', tfokonyvid = 33903, kfokonyv = '454', tecsfokonyv = '571',
    tecsfokid = 33905, kecsfokonyv = '1491', kecsfokid = 33904 WHERE id = 33501;
UPDATE targyi_eszk_csop SET tfokonyv = '1411', tfokonyvid = 33902, kfokonyv = '454', tecsfokonyv = '571',
    tecsfokid = 33905, kecsfokonyv = '1491', kecsfokid = 33904 WHERE id = 33502;

-- The asset title purchase invoices are booked on (the demo's tray keeps its own documents).
INSERT INTO k_jogcimek (k_jogc_id, k_jogc_megnevezes, k_jogc_tipus, targyi) VALUES
    ('141001', 'Tárgyi eszköz beszerzés', 'S', 'I');
