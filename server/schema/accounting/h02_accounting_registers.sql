-- The accounting registers the posting, ledger and VAT windows share: cost centres, cash
-- desks and bank accounts with their ledger accounts, the VAT codes and the VAT return forms.

-- Cost centres form a tree by their ids: groups of two characters, a child's id starting
-- with its parent's. A built-in one (zentho_code_flag) is neither deleted nor merged away.
CREATE TABLE k_koltseghely (
    k_ktg_id           VARCHAR2(12) PRIMARY KEY,
    k_ktg_megnevezes   VARCHAR2(60) NOT NULL,
    k_ktg_rovidnev     VARCHAR2(20),
    -- 'E' active, 'N' deleted.
    status             VARCHAR2(1) NOT NULL DEFAULT 'E',
    memo               VARCHAR2(1024),
    agazat_id          INTEGER,
    valid_date_from    DATE,
    valid_date_to      DATE,
    k_ktg_modulvezerlo VARCHAR2(1),
    export_status      VARCHAR2(1),
    old_guid           VARCHAR2(40),
    zentho_code_flag   VARCHAR2(1)
);
INSERT INTO k_koltseghely (k_ktg_id, k_ktg_megnevezes, k_ktg_rovidnev, agazat_id, valid_date_from, zentho_code_flag)
VALUES
    ('01', 'Értékesítés', 'ÉRT', 1, '2025-01-01 00:00:00', 'y'),
    ('0101', 'Új autó értékesítés', 'ÚJAUTÓ', 1, '2025-01-01 00:00:00', NULL),
    ('02', 'Szerviz', 'SZERV', 2, '2025-01-01 00:00:00', NULL);
-- The lingual names are keyed by the id as the name table's record id takes it.
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'K_KOLTSEGHELY', 1, k_ktg_id, NULL, k_ktg_megnevezes, NULL FROM k_koltseghely;

-- The cash desks of accounting, each booked on its ledger account.
CREATE TABLE k_ptar (
    k_ptar_id      INTEGER PRIMARY KEY,
    k_ptar_nev     VARCHAR2(40) NOT NULL,
    ptar_telephely VARCHAR2(10) REFERENCES k_telephely (telephely),
    k_ptar_fkvszam VARCHAR2(12),
    deviza         VARCHAR2(3),
    dev_tip        VARCHAR2(1),
    -- 0, 1 or 2: how the cash voucher prints.
    print_typ      INTEGER NOT NULL DEFAULT 0,
    prefix         VARCHAR2(3),
    brand_id       INTEGER,
    cashmachine    VARCHAR2(1),
    memo           VARCHAR2(1024),
    status         VARCHAR2(1) NOT NULL DEFAULT 'E'
);
INSERT INTO qiro_sequences (name, value) VALUES ('K_PTAR_SEQ', 100000);
INSERT INTO k_ptar (k_ptar_id, k_ptar_nev, ptar_telephely, k_ptar_fkvszam, deviza, print_typ, prefix) VALUES
    (1, 'Házipénztár Budapest', '001', '381', 'HUF', 0, 'PB1'),
    (2, 'Házipénztár Győr', '002', '3811', 'HUF', 1, 'PG1');
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('K_PTAR', 1, 1, NULL, 'Házipénztár Budapest', 'Budafoki úti telephely'),
    ('K_PTAR', 1, 2, NULL, 'Házipénztár Győr', NULL);

-- The own bank accounts of accounting; the full number is three groups of eight digits
-- joined by '-'.
CREATE TABLE k_bank (
    k_bank_id          INTEGER PRIMARY KEY,
    k_bank_nev         VARCHAR2(40) NOT NULL,
    k_bank_vezeto      VARCHAR2(40),
    k_bank_fkvszam     VARCHAR2(12),
    k_bank_teljes_szam VARCHAR2(26) NOT NULL,
    lehet_szamla       VARCHAR2(1),
    bank_cim           VARCHAR2(100),
    utolagos           VARCHAR2(1),
    alap_ert           VARCHAR2(1),
    dev_tip            VARCHAR2(1),
    deviza             VARCHAR2(3),
    iban               VARCHAR2(40),
    eb_imp_format_id   INTEGER,
    eb_exp_format_id   INTEGER,
    eb_imp_dir         VARCHAR2(200),
    eb_exp_dir         VARCHAR2(200),
    memo               VARCHAR2(1024),
    status             VARCHAR2(1) NOT NULL DEFAULT 'E'
);
INSERT INTO qiro_sequences (name, value) VALUES ('K_BANK_SEQ', 100000);
INSERT INTO k_bank (k_bank_id, k_bank_nev, k_bank_vezeto, k_bank_fkvszam, k_bank_teljes_szam, lehet_szamla, bank_cim,
                    alap_ert, deviza, iban) VALUES
    (1, 'OTP forint számla', 'OTP Bank Nyrt.', '384', '11700000-12345678-00000000', 'y',
     '1051 Budapest, Nádor utca 16.', 'y', 'HUF', 'HU42117000001234567800000000'),
    (2, 'K&H forint számla', 'K&H Bank Zrt.', '384', '10400000-87654321-00000000', 'y',
     '1095 Budapest, Lechner Ödön fasor 9.', NULL, 'HUF', 'HU93104000008765432100000000');
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('K_BANK', 1, 1, NULL, 'OTP forint számla', NULL),
    ('K_BANK', 1, 2, NULL, 'K&H forint számla', NULL);

-- The VAT codes of accounting (the same ids as the invoicing tax codes); the rate is
-- k_afakod_erteke, the short name the memo of the lingual name.
CREATE TABLE k_afakodok (
    k_afakod_id               INTEGER PRIMARY KEY,
    k_afakod_megnevezes       VARCHAR2(60) NOT NULL,
    kod                       VARCHAR2(10),
    k_afakod_erteke           NUMBER(5,2) NOT NULL DEFAULT 0,
    analitika                 VARCHAR2(1),
    summa                     VARCHAR2(1),
    kul_afa                   VARCHAR2(1),
    vat_exemption             VARCHAR2(1),
    vat_margin_scheme_percent NUMBER(5,2),
    tax_value                 NUMBER(5,2),
    may_return                VARCHAR2(1),
    out_of_vat                VARCHAR2(1),
    old_tax_id                INTEGER,
    reverse_vat               VARCHAR2(1),
    valid_date_from           DATE,
    valid_date_to             DATE,
    old_afa_id                INTEGER,
    zentho_code_flag          VARCHAR2(1),
    tax_cz_const              VARCHAR2(10),
    osszevon                  VARCHAR2(1),
    status                    VARCHAR2(1) NOT NULL DEFAULT 'E'
);
INSERT INTO k_afakodok (k_afakod_id, k_afakod_megnevezes, kod, k_afakod_erteke, tax_value, vat_exemption, reverse_vat,
                        valid_date_from) VALUES
    (1, '27% ÁFA', '27', 27, 27, NULL, NULL, '2012-01-01 00:00:00'),
    (2, '18% ÁFA', '18', 18, 18, NULL, NULL, '2009-07-01 00:00:00'),
    (3, '5% ÁFA', '5', 5, 5, NULL, NULL, '2009-07-01 00:00:00'),
    (4, 'Közösségen belüli értékesítés', 'EUK', 0, 0, 'y', NULL, '2004-05-01 00:00:00'),
    (5, 'Export', 'EXP', 0, 0, 'y', NULL, '2004-05-01 00:00:00');
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'K_AFAKODOK', 1, k_afakod_id, NULL, k_afakod_megnevezes, kod FROM k_afakodok;

-- The VAT return forms of each country variant.
CREATE TABLE k_tax_type_head (
    tax_head_id      INTEGER PRIMARY KEY,
    tax_head_name    VARCHAR2(100) NOT NULL,
    locality_version VARCHAR2(2) NOT NULL,
    deleted          VARCHAR2(1)
);
INSERT INTO qiro_sequences (name, value) VALUES ('K_TAX_TYPE_HEAD_SEQ', 100000);
INSERT INTO k_tax_type_head (tax_head_id, tax_head_name, locality_version) VALUES
    (1, '2565 ÁFA bevallás', 'HU'),
    (2, '2565A Összesítő nyilatkozat', 'HU');
