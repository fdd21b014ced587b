-- Accounting export batches for an outside accounting package: the chart of the package's
-- accounts, the batch being prepared (one per server), the exports with their posting
-- heads and lines, the VAT data of a line, and the finished lines of the files the
-- package imports (document lines by line type, partner lines).

CREATE TABLE uct_account (
    id   INTEGER PRIMARY KEY,
    code VARCHAR2(20) NOT NULL UNIQUE,
    name VARCHAR2(100)
);
INSERT INTO uct_account (id, code, name) VALUES
    (1, '311000', 'Odberatelia'),
    (2, '321000', 'Dodávatelia'),
    (3, '343020', 'DPH na výstupe'),
    (4, '343010', 'DPH na vstupe'),
    (5, '604000', 'Tržby za tovar'),
    (6, '602000', 'Tržby z predaja služieb'),
    (7, '504000', 'Predaný tovar'),
    (8, '132000', 'Tovar na sklade'),
    (9, '211000', 'Pokladnica'),
    (10, '548000', 'Ostatné náklady na hospodársku činnosť');

-- The export of a batch: its files' names, when and by whom, and the period it covers.
CREATE TABLE uct_export (
    id            INTEGER PRIMARY KEY,
    file_name     VARCHAR2(200),
    cus_file_name VARCHAR2(200),
    exp_date      DATE,
    fromdate      DATE,
    todate        DATE,
    usr_id        INTEGER,
    exp_memo      VARCHAR2(200)
);

-- A posting head: one document of a batch; export_id stays empty while the batch is
-- being prepared.
CREATE TABLE uct_head (
    id              INTEGER PRIMARY KEY,
    export_id       INTEGER REFERENCES uct_export (id),
    ref_vou_head_id INTEGER NOT NULL,
    ref_vou_type_id INTEGER NOT NULL,
    ref_vou_number  VARCHAR2(40),
    ref_uct_head_id INTEGER,
    vou_number      VARCHAR2(40),
    boo_date        DATE,
    prf_date        DATE,
    vat_date        DATE,
    due_date        DATE,
    reg_date        DATE,
    cre_date        DATE,
    ins_date        DATE,
    currency_name   VARCHAR2(10),
    memo            VARCHAR2(200),
    usr_id          INTEGER,
    cus_id          INTEGER
);

CREATE TABLE uct_item (
    id            INTEGER PRIMARY KEY,
    head_id       INTEGER NOT NULL REFERENCES uct_head (id),
    item_type_id  INTEGER NOT NULL DEFAULT 1,
    vou_item_id   INTEGER,
    account_id    INTEGER REFERENCES uct_account (id),
    constcover_id INTEGER,
    cus_id        INTEGER,
    dr            NUMBER(16,2) DEFAULT 0,
    cr            NUMBER(16,2) DEFAULT 0,
    dr_dev        NUMBER(16,2) DEFAULT 0,
    cr_dev        NUMBER(16,2) DEFAULT 0,
    var_symbol    VARCHAR2(30),
    memo          VARCHAR2(200),
    vin           VARCHAR2(17)
);
CREATE INDEX uct_item_head ON uct_item (head_id);

CREATE TABLE uct_taxitem (
    item_id         INTEGER PRIMARY KEY REFERENCES uct_item (id),
    tax_base        NUMBER(16,2),
    tax_base_curr   NUMBER(16,2),
    tax_rate        NUMBER(5,2),
    tax_id          INTEGER,
    in_out          INTEGER,
    country_type_id INTEGER,
    commodity       VARCHAR2(1),
    intra_type_id   INTEGER,
    memo            VARCHAR2(200),
    rule_memo       VARCHAR2(200)
);

-- The batch being prepared: one row per document head with the check's result.
CREATE TABLE uct_davka (
    uct_head_id     INTEGER PRIMARY KEY REFERENCES uct_head (id),
    ref_vou_head_id INTEGER NOT NULL,
    ref_vou_type_id INTEGER NOT NULL,
    ref_vou_number  VARCHAR2(40),
    error_code      INTEGER DEFAULT 0,
    error_memo      VARCHAR2(400)
);
-- The period and the kinds the batch being prepared was made of (one row).
CREATE TABLE uct_davka_period (
    id        INTEGER PRIMARY KEY CHECK (id = 1),
    from_date DATE,
    to_date   DATE,
    usr_id    INTEGER
);

-- The finished lines of an export's files, formatted for the package.
CREATE TABLE uct_exp_lines (
    item_id     INTEGER,
    line        VARCHAR2(4000),
    line_type   VARCHAR2(1) NOT NULL,
    export_id   INTEGER NOT NULL REFERENCES uct_export (id),
    line_number INTEGER NOT NULL
);
CREATE INDEX uct_exp_lines_export ON uct_exp_lines (export_id, line_type);
CREATE TABLE uct_exp_customer (
    export_id INTEGER NOT NULL REFERENCES uct_export (id),
    cus_id    INTEGER NOT NULL,
    line      VARCHAR2(4000),
    PRIMARY KEY (export_id, cus_id)
);

INSERT OR IGNORE INTO qiro_sequences (name, value) VALUES ('UCT_SEQ', 1000);

-- Cash documents are numbered for the batch's heads.
ALTER TABLE cash_doc_cache ADD COLUMN uct_doc_id INTEGER;
UPDATE cash_doc_cache SET uct_doc_id = rowid WHERE uct_doc_id IS NULL;

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
    SELECT m.id + v.n, 100, v.code, v.kind, NULL, v.num, v.str, v.description
    FROM (SELECT max(param_id) id FROM system_params) m,
         (SELECT 1 n, 'uct_export_type' code, 'N' kind, 1 num, NULL str,
                 'Könyvelési export csomag (1 általános, 2 UNISOFT, 3 MAGMA, 4 ABRA, 5 MRP, 6 KROS, 7 WINTES)' description
          UNION ALL SELECT 2, 'uct_export_path', 'S', NULL, NULL, 'Könyvelési export mappa'
          UNION ALL SELECT 3, 'uct_export_customer_path', 'S', NULL, NULL, 'Könyvelési export partnerfájl mappa') v;

-- One earlier export of the demo, so that the exported batches show something.
INSERT INTO uct_export (id, file_name, cus_file_name, exp_date, fromdate, todate, usr_id, exp_memo) VALUES
    (1, 'uct_0001_Fa.txt', 'partneri_0001.txt', '2026-11-02 16:20:00', '2026-10-01 00:00:00',
     '2026-10-31 00:00:00', 1, NULL);
INSERT INTO uct_head (id, export_id, ref_vou_head_id, ref_vou_type_id, ref_vou_number, vou_number, boo_date,
                      prf_date, vat_date, due_date, reg_date, cre_date, ins_date, currency_name, memo, usr_id, cus_id)
VALUES
    (1, 1, 900001, 1, 'KSZ-2026/000311', 'UF26000311', '2026-10-14 00:00:00', '2026-10-14 00:00:00',
     '2026-10-14 00:00:00', '2026-10-22 00:00:00', '2026-10-14 00:00:00', '2026-10-14 00:00:00',
     '2026-10-14 00:00:00', 'EUR', 'Szerviz munkalap számla', 1, 2),
    (2, 1, 900002, 3, 'PB-2026/000087', 'UP26000087', '2026-10-20 00:00:00', '2026-10-20 00:00:00',
     '2026-10-20 00:00:00', '2026-10-20 00:00:00', '2026-10-20 00:00:00', '2026-10-20 00:00:00',
     '2026-10-20 00:00:00', 'EUR', 'Készpénzes befizetés', 1, 2);
INSERT INTO uct_item (id, head_id, item_type_id, vou_item_id, account_id, constcover_id, cus_id, dr, cr, dr_dev,
                      cr_dev, var_symbol, memo, vin) VALUES
    (1, 1, 1, NULL, 1, NULL, 2, 1220.00, 0, 1220.00, 0, '2026000311', 'Odberateľ', NULL),
    (2, 1, 2, 9000011, 6, NULL, 2, 0, 1000.00, 0, 1000.00, '2026000311', 'Servisné práce', 'WVWZZZ1KZAW123456'),
    (3, 1, 3, 9000011, 3, NULL, 2, 0, 220.00, 0, 220.00, '2026000311', 'DPH 22 %', NULL),
    (4, 2, 1, NULL, 9, NULL, 2, 1220.00, 0, 1220.00, 0, '2026000311', 'Pokladnica', NULL),
    (5, 2, 2, NULL, 1, NULL, 2, 0, 1220.00, 0, 1220.00, '2026000311', 'Úhrada faktúry', NULL);
INSERT INTO uct_taxitem (item_id, tax_base, tax_base_curr, tax_rate, tax_id, in_out, country_type_id, commodity,
                         intra_type_id, memo, rule_memo) VALUES
    (3, 1000.00, 1000.00, 22, 1, 2, 1, 'S', 2, NULL, 'DPH výstup');
INSERT INTO uct_exp_lines (item_id, line, line_type, export_id, line_number) VALUES
    (1, 'UF;UF26000311;KSZ-2026/000311;14.10.2026;311000;;1220.00;0.00', '1', 1, 1),
    (2, 'UF;UF26000311;KSZ-2026/000311;14.10.2026;602000;;0.00;1000.00', '1', 1, 2),
    (3, 'UF;UF26000311;KSZ-2026/000311;14.10.2026;343020;;0.00;220.00', '1', 1, 3),
    (4, 'UP;UP26000087;PB-2026/000087;20.10.2026;211000;;1220.00;0.00', '1', 1, 4),
    (5, 'UP;UP26000087;PB-2026/000087;20.10.2026;311000;;0.00;1220.00', '1', 1, 5);
