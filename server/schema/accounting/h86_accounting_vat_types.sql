-- The VAT types of each accounting year as rows of the VAT return: their codes, payable or
-- reclaimable side, basic or total rows, breakdown links, the return form they belong to,
-- their change log and the formula rows that pick the posted items of a basic row or the
-- other rows a total row adds up. The VAT computation of a period marks the posted items
-- with their VAT type; a computation that runs refuses a second one.

ALTER TABLE k_tax_type ADD COLUMN code VARCHAR2(10);
-- 1 payable, 2 reclaimable.
ALTER TABLE k_tax_type ADD COLUMN in_out_flag INTEGER NOT NULL DEFAULT 1;
-- 'A' basic data row, 'O' total row.
ALTER TABLE k_tax_type ADD COLUMN tipus VARCHAR2(1) NOT NULL DEFAULT 'A';
ALTER TABLE k_tax_type ADD COLUMN alabontas VARCHAR2(1);
ALTER TABLE k_tax_type ADD COLUMN tax_head_id INTEGER;
ALTER TABLE k_tax_type ADD COLUMN fix_list VARCHAR2(1);

UPDATE k_tax_type SET code = CASE flag WHEN 1 THEN 'FIZ' ELSE 'LEV' END,
                      in_out_flag = CASE flag WHEN 1 THEN 1 ELSE 2 END, fix_list = 'y';

INSERT INTO k_tax_type (tax_type_id, megnevezes, flag, locality_version, ev, status, code, in_out_flag, tipus,
                        alabontas, tax_head_id, fix_list)
    WITH RECURSIVE years(y) AS (SELECT 2024 UNION ALL SELECT y + 1 FROM years WHERE y < 2040),
    kinds(n, code, name, side, kind, parts, head, status) AS (VALUES
        (1, 'A01', 'Belföldi értékesítés 27% fizetendő áfa', 1, 'A', 'y', 1, 'E'),
        (2, 'A02', 'Belföldi értékesítés 5% fizetendő áfa', 1, 'A', NULL, 1, 'E'),
        (3, 'A03', 'Közösségen belüli termékértékesítés', 1, 'A', NULL, 2, 'E'),
        (4, 'B01', 'Belföldi beszerzés levonható áfa', 2, 'A', NULL, 1, 'E'),
        (5, 'B02', 'Tárgyi eszköz beszerzés levonható áfa', 2, 'A', NULL, 1, 'E'),
        (6, 'Z01', 'Fizetendő áfa összesen', 1, 'O', NULL, 1, 'E'),
        (7, 'Z02', 'Levonható áfa összesen', 2, 'O', NULL, 1, 'E'),
        (8, 'A09', 'Belföldi értékesítés 18% fizetendő áfa (régi)', 1, 'A', NULL, NULL, 'N'))
    SELECT 34000 + (y - 2024) * 10 + n, name, CASE side WHEN 1 THEN 1 ELSE 0 END, 'HU', y, status, code, side, kind,
           parts, head, 'y'
    FROM years, kinds;
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'K_TAX_TYPE', 1, tax_type_id, NULL, megnevezes, NULL FROM k_tax_type;

-- Breakdown links: the item VAT type is a part of the head VAT type.
CREATE TABLE tax_type_item (
    head_tax_type_id INTEGER NOT NULL,
    item_tax_type_id INTEGER NOT NULL,
    PRIMARY KEY (head_tax_type_id, item_tax_type_id)
);
INSERT INTO tax_type_item (head_tax_type_id, item_tax_type_id)
    SELECT h.tax_type_id, i.tax_type_id FROM k_tax_type h JOIN k_tax_type i ON i.ev = h.ev
    WHERE h.code = 'Z01' AND i.code = 'A01' AND h.tax_type_id >= 34000;

-- The change log the procedures write: 'I' insert, 'U' update.
CREATE TABLE k_taxtype_log (
    id          INTEGER PRIMARY KEY,
    tax_type_id INTEGER NOT NULL,
    code        VARCHAR2(10),
    in_out_flag INTEGER,
    status      VARCHAR2(1),
    muvelet     VARCHAR2(1) NOT NULL,
    datetime    DATE NOT NULL,
    k_ugyi_id   INTEGER
);
INSERT INTO qiro_sequences (name, value) VALUES ('K_TAXTYPE_LOG_SEQ', 100000);
INSERT INTO qiro_sequences (name, value) VALUES ('K_TAX_TYPE_SEQ', 100000);

-- One formula row is one combination of conditions of a VAT type (dimension 32 of the
-- posted turnover); the dimension columns beyond those the formula editor sets stay empty.
CREATE TABLE k_tax_type_dimension (
    id                           INTEGER PRIMARY KEY,
    dim32_afatip_id              INTEGER NOT NULL,
    dim10_k_afakod_id            INTEGER,
    dim12_k_jogc_id              VARCHAR2(20),
    dim33_inv_type_id            INTEGER,
    dim34_export_type_id         INTEGER,
    vevo_szall                   VARCHAR2(1),
    termek_ert                   VARCHAR2(1),
    targyi                       VARCHAR2(1),
    adoszam_9                    VARCHAR2(1),
    aranyositott                 VARCHAR2(1),
    cash_settlement_periodic     VARCHAR2(1),
    cash_settlement_not_periodic VARCHAR2(1),
    sign                         VARCHAR2(1),
    brutto_value_limit           INTEGER NOT NULL DEFAULT 0,
    brutto_value                 NUMBER(18,2) NOT NULL DEFAULT 0,
    vat_no                       INTEGER NOT NULL DEFAULT 0,
    biz_tip                      INTEGER NOT NULL DEFAULT 0,
    former_invoice               INTEGER NOT NULL DEFAULT 0,
    elojel                       VARCHAR2(1),
    tipus                        VARCHAR2(1),
    min_sor                      VARCHAR2(10),
    max_sor                      VARCHAR2(10),
    min_sor2                     VARCHAR2(10),
    max_sor2                     VARCHAR2(10),
    pozitiv                      VARCHAR2(10),
    negativ                      VARCHAR2(10)
);
INSERT INTO qiro_sequences (name, value) VALUES ('K_TAX_TYPE_DIMENSION_SEQ', 100000);
INSERT INTO k_tax_type_dimension (id, dim32_afatip_id, dim10_k_afakod_id, dim33_inv_type_id, vevo_szall, termek_ert,
                                  tipus, min_sor, max_sor)
    SELECT 34000 + (t.tax_type_id - 34000) * 2 + CASE WHEN t.code IN ('A01', 'B01') THEN 0 ELSE 1 END, t.tax_type_id,
           CASE t.code WHEN 'A01' THEN 1 WHEN 'A02' THEN 3 WHEN 'A03' THEN 4 WHEN 'B01' THEN 1 END,
           CASE WHEN t.code IN ('A01', 'A02') THEN 1 WHEN t.code = 'B01' THEN 3 END,
           CASE t.in_out_flag WHEN 1 THEN 'V' ELSE 'S' END, CASE WHEN t.code = 'A03' THEN 'y' END, t.tipus,
           CASE t.code WHEN 'Z01' THEN 'A01' WHEN 'Z02' THEN 'B01' END,
           CASE t.code WHEN 'Z01' THEN 'A03' WHEN 'Z02' THEN 'B02' END
    FROM k_tax_type t WHERE t.tax_type_id >= 34000 AND t.code IN ('A01', 'A02', 'A03', 'B01', 'Z01', 'Z02');

-- The invoice types the formulas choose from (the sales directions are export_type's).
CREATE TABLE k_inv_type (
    inv_type_id INTEGER PRIMARY KEY,
    megnevezes  VARCHAR2(60) NOT NULL,
    status      VARCHAR2(1) NOT NULL DEFAULT 'E'
);
INSERT INTO k_inv_type (inv_type_id, megnevezes) VALUES
    (1, 'Kimenő számla'), (2, 'Kimenő jóváíró számla'), (3, 'Bejövő számla'), (4, 'Bejövő jóváíró számla'),
    (5, 'Előlegszámla'), (7, 'Gépjármű számla'), (8, 'Szerviz számla'), (9, 'Alkatrész számla'),
    (12, 'Bejövő előlegszámla'), (14, 'Bejövő gépjármű számla'), (21, 'Bejövő költségszámla');
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'K_INV_TYPE', 1, inv_type_id, NULL, megnevezes, NULL FROM k_inv_type;

-- One row while a VAT computation runs.
CREATE TABLE k_afa_szamitas_fut (
    id      INTEGER PRIMARY KEY CHECK (id = 1),
    kezdete DATE NOT NULL
);

-- The accountants keep the VAT types and their formulas.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('konyvfunc_afa_tipus_lek', 'ÁFA típusok lekérdezése'),
    ('konyvfunc_afa_tipus_edit', 'ÁFA típusok szerkesztése'),
    ('konyvfunc_afa_tip_keplet_lek', 'ÁFA típus képletek lekérdezése'),
    ('konyvfunc_afa_tip_keplet_edit', 'ÁFA típus képletek szerkesztése');
INSERT OR IGNORE INTO zsm_function_functiongroup (sm_functiongroup_id, sm_function_id) VALUES
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_afa_tipus_lek'),
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_afa_tipus_edit'),
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_afa_tip_keplet_lek'),
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_afa_tip_keplet_edit'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_afa_tipus_lek'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_afa_tipus_edit'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_afa_tip_keplet_lek'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_afa_tip_keplet_edit');

-- The accountants list the VAT; the chief accountant closes it as well.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('konyvfunc_afalista_fut', 'ÁFA lista futtatása'),
    ('konyvfunc_afalista_zarassal', 'ÁFA lista zárással');
INSERT OR IGNORE INTO zsm_function_functiongroup (sm_functiongroup_id, sm_function_id) VALUES
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_afalista_fut'),
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_afalista_zarassal'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_afalista_fut');

-- The proportioning formula: the outgoing ('V') and incoming ('S') VAT codes and titles
-- whose items the proportioned deduction reads.
CREATE TABLE aranyosit (
    id                INTEGER PRIMARY KEY,
    dim10_k_afakod_id INTEGER,
    vevo_szall        VARCHAR2(1) NOT NULL CHECK (vevo_szall IN ('V', 'S')),
    dim12_k_jogc_id   VARCHAR2(20)
);
INSERT INTO qiro_sequences (name, value) VALUES ('ARANYOSIT_SEQ', 100000);
INSERT INTO aranyosit (id, dim10_k_afakod_id, vevo_szall, dim12_k_jogc_id) VALUES
    (34001, 1, 'V', NULL), (34002, 5, 'V', NULL), (34003, 1, 'S', NULL);
ALTER TABLE vat_list_rec ADD COLUMN folyamatos_aranyositas VARCHAR2(1);

-- Marks of changed master data the lists must recompute for: 'TAX_TYPE' while VAT type
-- formulas changed since the last VAT computation.
CREATE TABLE adat_valtozas (
    code VARCHAR2(30) PRIMARY KEY,
    nev  VARCHAR2(60)
);
INSERT INTO adat_valtozas (code, nev) VALUES ('TAX_TYPE', NULL);
