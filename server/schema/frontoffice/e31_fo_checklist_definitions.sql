-- Checklist definitions of the vehicle health check: the checklist head, its steps and
-- items, the possible repair jobs and remark templates of an item, the reasons a
-- customer gives for refusing a job, the regular-service preselections and the free
-- master data of the definition workbook. Names and memos of checklists, items and
-- denial reasons stand in params_name (CHECKLIST, CHECKLIST_ITEM,
-- CHECKLIST_DENIAL_REASON); flags are "y" or null; rows are marked deleted, only item
-- jobs and memo templates go for good.
CREATE TABLE checklist (
    checklist_id         INTEGER PRIMARY KEY,
    sablon_code          VARCHAR2(50),
    sablon_kind          INTEGER DEFAULT 1,
    brand_id             INTEGER,
    def                  VARCHAR2(1),
    definition_file_name VARCHAR2(200),
    deleted              VARCHAR2(1)
);
CREATE TABLE checklist_item_type (
    id   INTEGER PRIMARY KEY,
    name VARCHAR2(100) NOT NULL
);
CREATE TABLE checklist_item (
    checklist_item_id     INTEGER PRIMARY KEY,
    checklist_id          INTEGER NOT NULL,
    position              INTEGER DEFAULT 0,
    header                VARCHAR2(1),
    ref_id                INTEGER DEFAULT 0,
    item_type_id          INTEGER DEFAULT 0,
    value_size            INTEGER DEFAULT 0,
    value_decimal         INTEGER DEFAULT 0,
    value_format_hint     VARCHAR2(50),
    other_fcj_allowed     VARCHAR2(1),
    definition_file_ident VARCHAR2(50),
    deleted               VARCHAR2(1)
);
CREATE INDEX checklist_item_list ON checklist_item (checklist_id);
CREATE TABLE checklist_item_job (
    id                INTEGER PRIMARY KEY,
    checklist_item_id INTEGER NOT NULL,
    name              VARCHAR2(200),
    fcj_node          VARCHAR2(20),
    netto             NUMBER(14,2) DEFAULT 0,
    brutto            NUMBER(14,2) DEFAULT 0
);
CREATE INDEX checklist_item_job_item ON checklist_item_job (checklist_item_id);
CREATE TABLE checklist_item_memo (
    id                INTEGER PRIMARY KEY,
    checklist_item_id INTEGER NOT NULL,
    memo              VARCHAR2(4000)
);
CREATE TABLE checklist_denial_reason (
    id           INTEGER PRIMARY KEY,
    checklist_id INTEGER DEFAULT 0,
    deleted      VARCHAR2(1)
);
CREATE TABLE checklist_fcj_preselect (
    id           INTEGER PRIMARY KEY,
    checklist_id INTEGER NOT NULL,
    fcj_code     VARCHAR2(50),
    name         VARCHAR2(50),
    year         INTEGER,
    km           INTEGER,
    csp          VARCHAR2(1),
    sara         VARCHAR2(1),
    major        VARCHAR2(1),
    std          VARCHAR2(1),
    "INT"        VARCHAR2(1),
    reg_from     DATE,
    reg_to       DATE,
    deleted      VARCHAR2(1)
);
CREATE TABLE checklist_master_data (
    checklist_id INTEGER NOT NULL,
    key          VARCHAR2(100) NOT NULL,
    value        VARCHAR2(4000),
    PRIMARY KEY (checklist_id, key)
);

-- A repair order's own copy of a definition: its head and its items in the definition's
-- order, each with the state the adviser gives it.
CREATE TABLE wkf_checklist (
    wkf_checklist_id INTEGER PRIMARY KEY,
    wkf_id           INTEGER NOT NULL,
    checklist_id     INTEGER NOT NULL,
    create_date      DATE,
    km_no            INTEGER,
    other_memo       VARCHAR2(4000),
    finalized        VARCHAR2(1)
);
CREATE TABLE wkf_checklist_item (
    id                INTEGER PRIMARY KEY,
    wkf_checklist_id  INTEGER NOT NULL,
    checklist_item_id INTEGER NOT NULL,
    position          INTEGER DEFAULT 0,
    header            VARCHAR2(1),
    ref_id            INTEGER DEFAULT 0,
    item_type_id      INTEGER DEFAULT 0,
    name              VARCHAR2(200),
    checked           VARCHAR2(1),
    number_value      NUMBER,
    string_value      VARCHAR2(4000),
    date_value        DATE
);
CREATE INDEX wkf_checklist_item_head ON wkf_checklist_item (wkf_checklist_id);

INSERT INTO checklist_item_type (id, name) VALUES
    (1, 'Ellenőrzés'), (2, 'Dátum'), (3, 'Mérés (mm)'), (4, 'Szöveg'), (5, 'Karosszéria'),
    (6, 'Gumiabroncs állapot'), (7, 'Pótkerék dátummal'), (8, 'Ügyfél igénye'), (9, 'Korrózió'),
    (10, 'Sérült gumiabroncs'), (11, 'Csak megerősítés');

-- Demo: one FORD health check with two steps, six items, jobs, remark templates, denial
-- reasons and two regular-service preselections; its copy on repair order 9501.
INSERT INTO checklist (checklist_id, sablon_code, sablon_kind, brand_id, def, definition_file_name, deleted)
VALUES (15301, 'EVHC', 2, 1, 'y', 'evhc_ford_2026.xlsx', NULL);
INSERT INTO params_name (table_id, lang_id, record_id, description, memo) VALUES
    ('CHECKLIST', 1, 15301, 'Ford állapotfelmérés', 'Átvételi állapotfelmérés az ügyféllel'),
    ('CHECKLIST', 2, 15301, 'Ford health check', 'Vehicle health check at reception');
INSERT INTO checklist_item (checklist_item_id, checklist_id, position, header, ref_id, item_type_id, value_size,
                            value_decimal, value_format_hint, other_fcj_allowed, definition_file_ident, deleted)
VALUES (15311, 15301, 1, 'y', 0, 0, 0, 0, NULL, NULL, '1/00', NULL),
       (15312, 15301, 2, NULL, 15311, 1, 0, 0, NULL, 'y', '1/01', NULL),
       (15313, 15301, 3, NULL, 15311, 3, 4, 1, '0.0', NULL, '1/02', NULL),
       (15314, 15301, 4, NULL, 15311, 2, 0, 0, NULL, NULL, '1/03', NULL),
       (15315, 15301, 5, 'y', 0, 0, 0, 0, NULL, NULL, '2/00', NULL),
       (15316, 15301, 6, NULL, 15315, 6, 0, 0, NULL, NULL, '2/01', NULL),
       (15317, 15301, 7, NULL, 15315, 5, 0, 0, NULL, NULL, '2/02', NULL),
       (15318, 15301, 8, NULL, 0, 8, 0, 0, NULL, NULL, '0/01', NULL);
INSERT INTO params_name (table_id, lang_id, record_id, description, memo) VALUES
    ('CHECKLIST_ITEM', 1, 15311, 'Motortér', NULL),
    ('CHECKLIST_ITEM', 1, 15312, 'Motorolaj szint', 'Nívópálca a min. és max. jel között'),
    ('CHECKLIST_ITEM', 1, 15313, 'Első fékbetét vastagság', NULL),
    ('CHECKLIST_ITEM', 1, 15314, 'Fékfolyadék csere dátuma', NULL),
    ('CHECKLIST_ITEM', 1, 15315, 'Kerekek és karosszéria', NULL),
    ('CHECKLIST_ITEM', 1, 15316, 'Gumiabroncsok állapota', NULL),
    ('CHECKLIST_ITEM', 1, 15317, 'Karosszéria sérülések', NULL),
    ('CHECKLIST_ITEM', 1, 15318, 'Ügyfél igénye', NULL),
    ('CHECKLIST_ITEM', 2, 15312, 'Engine oil level', NULL);
INSERT INTO checklist_item_job (id, checklist_item_id, name, fcj_node, netto, brutto) VALUES
    (15321, 15312, 'Motorolaj utántöltés', NULL, 4000, 5080),
    (15322, 15313, 'Első fékbetét csere', 'S02', 32000, 40640),
    (15323, 15312, 'Kis szerviz', 'S0101', 40000, 50800);
INSERT INTO checklist_item_memo (id, checklist_item_id, memo) VALUES
    (15331, 15312, 'Olajszint a minimum alatt.'),
    (15332, 15312, 'Olajfolyás a motor alján.'),
    (15333, 15313, 'A betét 3 mm alatt, csere javasolt.');
INSERT INTO checklist_denial_reason (id, checklist_id, deleted) VALUES
    (15341, 15301, NULL), (15342, 15301, NULL), (15343, 15301, NULL), (15344, 0, NULL), (15345, 15301, 'y');
INSERT INTO params_name (table_id, lang_id, record_id, description, memo) VALUES
    ('CHECKLIST_DENIAL_REASON', 1, 15341, 'Túl magas a számla végösszege', NULL),
    ('CHECKLIST_DENIAL_REASON', 1, 15342, 'Túl drága ez a javítás', NULL),
    ('CHECKLIST_DENIAL_REASON', 1, 15343, 'Máshol javíttatom', NULL),
    ('CHECKLIST_DENIAL_REASON', 1, 15344, 'Nem kívánja megmondani', 'Minden listán'),
    ('CHECKLIST_DENIAL_REASON', 1, 15345, 'Régi ok', NULL);
INSERT INTO checklist_fcj_preselect (id, checklist_id, fcj_code, name, year, km, csp, sara, major, std, "INT", reg_from,
                                     reg_to, deleted)
VALUES (15351, 15301, 'S0101', 'Első éves szerviz', 1, 20000, 'y', NULL, NULL, 'y', NULL, '2020-01-01 00:00:00',
        NULL, NULL),
       (15352, 15301, 'S0102', 'Második éves nagy szerviz', 2, 40000, NULL, NULL, 'y', NULL, NULL, NULL, NULL, NULL);
INSERT INTO checklist_master_data (checklist_id, key, value) VALUES (15301, 'VERSION', '2026.1');
INSERT INTO wkf_checklist (wkf_checklist_id, wkf_id, checklist_id, create_date, km_no, other_memo, finalized)
VALUES (15361, 9501, 15301, '2026-12-10 08:10:00', 61250, NULL, NULL);
INSERT INTO wkf_checklist_item (id, wkf_checklist_id, checklist_item_id, position, header, ref_id, item_type_id, name,
                                checked)
VALUES (15371, 15361, 15311, 1, 'y', 0, 0, 'Motortér', NULL),
       (15372, 15361, 15312, 2, NULL, 15311, 1, 'Motorolaj szint', 'w'),
       (15373, 15361, 15313, 3, NULL, 15311, 3, 'Első fékbetét vastagság', 'y'),
       (15374, 15361, 15314, 4, NULL, 15311, 2, 'Fékfolyadék csere dátuma', NULL),
       (15375, 15361, 15315, 5, 'y', 0, 0, 'Kerekek és karosszéria', NULL),
       (15376, 15361, 15316, 6, NULL, 15315, 6, 'Gumiabroncsok állapota', NULL),
       (15377, 15361, 15317, 7, NULL, 15315, 5, 'Karosszéria sérülések', NULL),
       (15378, 15361, 15318, 8, NULL, 0, 8, 'Ügyfél igénye', NULL);

-- The definitions' administrator right, held by the administrator of the demo.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('checklist_administrator', 'Ellenőrző listák adminisztrálása');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'checklist_administrator');

-- Two tyres of size 205/55 R16 (the tyre register's statistics code 94631, brands 94611
-- and 94612) for the tablet's tyre stock, with a list price.
INSERT INTO article (art_id, art_number, art_name) VALUES
    (15381, 'MICH-2055516-ALP', 'Michelin Alpin 6 205/55 R16 91H'),
    (15382, 'CONTI-2055516-WC', 'Continental WinterContact TS870 205/55 R16 91H');
INSERT INTO article_statcode (art_id, statcode_id) VALUES (15381, 94631), (15381, 94611), (15382, 94631), (15382, 94612);
INSERT INTO sell_price (sell_price_id, art_id, margin_id, price, valid_from, valid_to) VALUES
    (15381, 15381, 1, 42900, '2026-01-01 00:00:00', NULL), (15382, 15382, 1, 39900, '2026-01-01 00:00:00', NULL);
