-- The workshop's catalogues: labour categories (hourly rates) and the sites they apply
-- to, labour skills, the vehicle types of labour and service menus, the labour codes
-- (a tree per make, or flat) with their per-site prices, fluids and the articles that
-- supply them, the quick-search lists, the fixed-price service menus and their items,
-- and the temporary norm lines of a repair order. Names and memos per language live in
-- params_name under the table's name, as with every register.

-- A make whose labour catalogue is a flat list ("a": listed at once) rather than a tree.
ALTER TABLE ncar_brand ADD COLUMN linear_search VARCHAR2(1);
UPDATE ncar_brand SET linear_search = 'a' WHERE brand = 'KIA';

INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('fcj_editor', 'Munkák és FCJ menük szerkesztése');
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('fcj_editor_view', 'Munkák és FCJ menük megtekintése');
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('service_params', 'Szervíz törzsadatok szerkesztése');
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('service_params_view', 'Szervíz törzsadatok megtekintése');
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('hour_prices', 'Munkadíj kategóriák szerkesztése');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES
    (1, 'fcj_editor'), (1, 'fcj_editor_view'), (1, 'service_params'), (1, 'service_params_view'), (1, 'hour_prices');

CREATE TABLE labour_category (
    cat_id        INTEGER PRIMARY KEY,
    description   VARCHAR2(40),
    memo          VARCHAR2(2000),
    hourprice     NUMBER(12,2) NOT NULL DEFAULT 0 CHECK (hourprice >= 0),
    selfcost      NUMBER(12,2) NOT NULL DEFAULT 0 CHECK (selfcost >= 0),
    worker_salary NUMBER(12,2) DEFAULT 0 CHECK (worker_salary >= 0),
    guar_cost     NUMBER(12,2) DEFAULT 0 CHECK (guar_cost >= 0),
    ksh_id        INTEGER,
    tax_id        INTEGER,
    currency_id   INTEGER,
    book_id       INTEGER,
    deleted       VARCHAR2(1)
);
INSERT INTO qiro_sequences (name, value) VALUES ('LABOUR_CATEGORY_SEQ', 100);
CREATE TABLE labour_category_site (
    cat_id  INTEGER NOT NULL,
    site_id INTEGER NOT NULL,
    PRIMARY KEY (cat_id, site_id)
);

CREATE TABLE labour_skill (
    skill_id    INTEGER PRIMARY KEY,
    code        VARCHAR2(15),
    description VARCHAR2(60),
    memo        VARCHAR2(2000),
    def_cat     INTEGER,
    deleted     VARCHAR2(1)
);
INSERT INTO qiro_sequences (name, value) VALUES ('LABOUR_SKILL_SEQ', 100);

CREATE TABLE car_type (
    cartype_id  INTEGER PRIMARY KEY,
    code        VARCHAR2(2),
    description VARCHAR2(60),
    memo        VARCHAR2(2000),
    brand       INTEGER,
    def_cat     INTEGER,
    deleted     VARCHAR2(1)
);
INSERT INTO qiro_sequences (name, value) VALUES ('CAR_TYPE_SEQ', 100);

CREATE TABLE labour_codes (
    lab_id         INTEGER PRIMARY KEY,
    code           VARCHAR2(30) NOT NULL,
    ref_id         INTEGER,
    labour_level   INTEGER,
    orign_id       INTEGER NOT NULL DEFAULT 2,
    witype_id      INTEGER,
    cat_id         INTEGER,
    last_level     VARCHAR2(1),
    hours          NUMBER(10,2) DEFAULT 0 CHECK (hours >= 0),
    skill_id       INTEGER,
    cartype_id     INTEGER,
    der_id         INTEGER,
    derivative_3an VARCHAR2(3),
    derivative_2an VARCHAR2(2),
    old_lon6       VARCHAR2(6),
    fix_price      NUMBER(12,2) CHECK (fix_price >= 0),
    hours_modify   VARCHAR2(1),
    book_id        INTEGER,
    self_cost      NUMBER(12,2),
    hour_price     NUMBER(12,2),
    description    VARCHAR2(200),
    memo           VARCHAR2(2000)
);
CREATE INDEX labour_codes_ref ON labour_codes (ref_id);
CREATE INDEX labour_codes_code ON labour_codes (code);
INSERT INTO qiro_sequences (name, value) VALUES ('LABOUR_CODES_SEQ', 1000);

CREATE TABLE labour_prices (
    lab_id             INTEGER NOT NULL,
    site_id            INTEGER NOT NULL,
    fix_price          NUMBER(12,2) CHECK (fix_price >= 0),
    hour_price         NUMBER(12,2),
    self_cost          NUMBER(12,2),
    valid_to           DATE,
    record_create_date DATE,
    login_name         VARCHAR2(64),
    computer_name      VARCHAR2(64),
    ip_address         VARCHAR2(64)
);

CREATE TABLE fluids (
    fluid_id    INTEGER PRIMARY KEY,
    code        VARCHAR2(20) NOT NULL,
    description VARCHAR2(100),
    memo        VARCHAR2(2000),
    deleted     VARCHAR2(1)
);
INSERT INTO qiro_sequences (name, value) VALUES ('FLUIDS_SEQ', 100);
CREATE TABLE fluid_article (
    fluid_id INTEGER NOT NULL,
    art_id   INTEGER NOT NULL,
    priority INTEGER,
    PRIMARY KEY (fluid_id, art_id)
);

CREATE TABLE quick_search_memo (
    q_id            INTEGER PRIMARY KEY,
    code            INTEGER NOT NULL,
    description     VARCHAR2(200) NOT NULL,
    nls_description VARCHAR2(200),
    table_id        INTEGER,
    record_id       INTEGER,
    brand_id        INTEGER
);

CREATE TABLE fcj_head (
    fcj_id           INTEGER PRIMARY KEY,
    ref_id           INTEGER,
    menu_level       INTEGER NOT NULL DEFAULT 1,
    code             VARCHAR2(20) NOT NULL,
    orign_id         INTEGER NOT NULL DEFAULT 2,
    job_type_id      INTEGER,
    last_level       VARCHAR2(1),
    car_id           INTEGER,
    from_date        DATE,
    to_date          DATE,
    fixed_price      NUMBER(12,2) DEFAULT 0 CHECK (fixed_price >= 0),
    tax_value        NUMBER(12,2) DEFAULT 0,
    tax_id           INTEGER,
    instrument_id    INTEGER,
    note_flag        VARCHAR2(1),
    hide_print_items VARCHAR2(1),
    ksh_id           INTEGER,
    no_wkf_job       VARCHAR2(1),
    deleted          VARCHAR2(1),
    description      VARCHAR2(200),
    memo             VARCHAR2(2000)
);
CREATE INDEX fcj_head_ref ON fcj_head (ref_id);
CREATE TABLE fcj_item (
    id          INTEGER PRIMARY KEY,
    fcj_id      INTEGER NOT NULL,
    item_no     INTEGER NOT NULL,
    code        VARCHAR2(1) NOT NULL,
    partnumber  VARCHAR2(40),
    fluid_code  VARCHAR2(20),
    labour_code VARCHAR2(30),
    book_id     INTEGER,
    quantity    NUMBER(12,3) CHECK (quantity >= 0),
    art_unit_id INTEGER,
    description VARCHAR2(200)
);
CREATE INDEX fcj_item_menu ON fcj_item (fcj_id);
-- Accessory rows of new vehicles that use a menu (the vehicle sales fill it).
CREATE TABLE IF NOT EXISTS ncar_tartozek (
    tartozek_id INTEGER PRIMARY KEY,
    fcj_id      INTEGER
);

CREATE TABLE worknorma_tmp (
    wkf_id      INTEGER NOT NULL,
    job_id      INTEGER NOT NULL,
    lab_id      INTEGER NOT NULL,
    cat_id      INTEGER,
    lab_code    VARCHAR2(30),
    lab_code_1  VARCHAR2(30),
    lon_6       VARCHAR2(30),
    description VARCHAR2(200),
    skill_id    INTEGER,
    hours       NUMBER(10,2),
    unit_id     INTEGER,
    cus_link_id INTEGER
);
CREATE TABLE labour_worker_tmp (
    wkf_id           INTEGER NOT NULL,
    cus_link_id      INTEGER NOT NULL,
    inv_time_percent NUMBER(6,2)
);

-- The system parameters of the catalogues.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (54001, 100, 'def_lon6', 'F', NULL, NULL, NULL, 'Munkák: Lon6 kód mód induláskor'),
    (54002, 100, 'Lon6_to_workitem', 'F', NULL, NULL, NULL, 'Munkatételbe a Lon6 kód kerül'),
    (54003, 100, 'Lon11_to_workitem', 'F', NULL, NULL, NULL, 'Munkatételbe a Lon11 kód kerül'),
    (54004, 100, 'def_lab_unit', 'N', NULL, 2, NULL, 'Munkadíj alap mennyiségi egysége'),
    (54005, 100, 'def_lab_cat', 'N', NULL, 1, NULL, 'Alap munkadíj kategória'),
    (54006, 100, 'def_menu_TAX', 'N', NULL, 1, NULL, 'FCJ menük alap ÁFA kódja'),
    (54007, 100, 'def_tax_A', 'N', NULL, 1, NULL, 'Alap ÁFA kód'),
    (54008, 100, 'labour_time_can_modify', 'F', NULL, NULL, NULL, 'Normaidő módosítható'),
    (54009, 100, 'lab_cat_from_labour', 'F', 'y', NULL, NULL, 'Munkadíj kategória a munkából'),
    (54010, 100, 'ford_vlm_enabled', 'F', 'y', NULL, NULL, 'Ford VLM menü lekérdezés'),
    (54011, 100, 'ford_vlm_endpoint_auth_url_test', 'S', NULL, NULL, 'https://vlm-auth.test.example/oauth2/token',
     'Ford VLM azonosító cím (teszt)'),
    (54012, 100, 'ford_vlm_client_secret_test', 'S', NULL, NULL, 'demo-secret-not-real', 'Ford VLM titkos kulcs (teszt)'),
    (54013, 100, 'ford_vlm_endpoint_url_test', 'S', NULL, NULL, 'https://vlm.test.example/api', 'Ford VLM cím (teszt)'),
    (54014, 100, 'ford_vlm_endpoint_auth_url_prod', 'S', NULL, NULL, NULL, 'Ford VLM azonosító cím'),
    (54015, 100, 'ford_vlm_client_secret_prod', 'S', NULL, NULL, NULL, 'Ford VLM titkos kulcs'),
    (54016, 100, 'ford_vlm_endpoint_url_prod', 'S', NULL, NULL, NULL, 'Ford VLM cím'),
    (54017, 100, 'def_alv_cat', 'N', NULL, 0, NULL, 'Alvállalkozói munka alap jogcíme');
INSERT INTO installed_interface (name, method) VALUES ('ford_vlm_interface', '');

-- Demo data: two labour categories on both sites, one on Budapest only.
INSERT INTO labour_category (cat_id, description, hourprice, selfcost, worker_salary, guar_cost, tax_id, currency_id)
VALUES (1, 'Általános munkadíj', 18000, 9000, 4500, 16000, 1, 1),
       (2, 'Karosszéria munkadíj', 21000, 10500, 5200, 18000, 1, 1),
       (3, 'Villamos munkadíj', 24000, 12000, 6000, 20000, 1, 1);
INSERT INTO labour_category_site VALUES (1, 1), (1, 2), (2, 1), (2, 2), (3, 1);
INSERT INTO params_name (table_id, lang_id, record_id, description, memo) VALUES
    ('LABOUR_CATEGORY', 1, 1, 'Általános munkadíj', NULL),
    ('LABOUR_CATEGORY', 1, 2, 'Karosszéria munkadíj', NULL),
    ('LABOUR_CATEGORY', 1, 3, 'Villamos munkadíj', 'Csak Budapesten');

INSERT INTO labour_skill (skill_id, code, description, def_cat) VALUES
    (1, 'SZ', 'Szerelő', 1), (2, 'VSZ', 'Villanyszerelő', 3), (3, 'KAR', 'Karosszéria lakatos', 2);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('LABOUR_SKILL', 1, 1, 'Szerelő'), ('LABOUR_SKILL', 1, 2, 'Villanyszerelő'),
    ('LABOUR_SKILL', 1, 3, 'Karosszéria lakatos');

INSERT INTO car_type (cartype_id, code, description, brand, def_cat) VALUES
    (1, 'FC', 'Ford Focus', 1, 1), (2, 'KG', 'Ford Kuga', 1, 1), (3, 'CD', 'Kia Ceed', 2, 1);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('CAR_TYPE', 1, 1, 'Ford Focus'), ('CAR_TYPE', 1, 2, 'Ford Kuga'), ('CAR_TYPE', 1, 3, 'Kia Ceed');

-- A Ford labour tree: two groups, a sub-group and items for Focus and Kuga.
INSERT INTO labour_codes (lab_id, code, ref_id, labour_level, orign_id, witype_id, cat_id, last_level, hours,
                          skill_id, cartype_id, derivative_3an, old_lon6, description) VALUES
    (1, '12', NULL, 0, 1, NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, 'Motor'),
    (2, '1210', 1, 1, 1, NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, 'Motor kenés'),
    (3, '121002', 2, 2, 1, 2, 1, 'y', 0.5, 1, 1, 'C3A', '121002', 'Motorolaj csere'),
    (4, '121002', 2, 2, 1, 2, 1, 'y', 0.6, 1, 2, 'K2B', '121002', 'Motorolaj csere'),
    (5, '121004', 2, 2, 2, 2, 1, 'y', 0.3, 1, NULL, NULL, NULL, 'Olajszűrő csere'),
    (6, '14', NULL, 0, 2, NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, 'Fékrendszer'),
    (7, '1401', 6, 1, 2, 2, 1, 'y', 1.2, 1, NULL, NULL, '140100', 'Első fékbetét csere'),
    (8, '1402', 6, 1, 2, 2, 1, 'y', 1.5, 1, NULL, NULL, '140200', 'Hátsó fékbetét csere'),
    (9, '1405', 6, 1, 2, NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, 'Fékfolyadék'),
    (10, '140501', 9, 2, 2, 2, 1, 'y', 0.8, 1, NULL, NULL, NULL, 'Fékfolyadék csere'),
    -- The flat catalogue of KIA: group "K" and its codes.
    (20, 'K', NULL, 0, 2, NULL, NULL, NULL, 0, NULL, NULL, NULL, NULL, 'K'),
    (21, 'K100', 20, 1, 2, 2, 1, 'y', 1.0, 1, 3, NULL, NULL, 'Időszakos szerviz'),
    (22, 'K200', 20, 1, 2, 2, 2, 'y', 2.0, 3, 3, NULL, NULL, 'Lökhárító javítás');
UPDATE labour_codes SET fix_price = 24000 WHERE lab_id = 21;
INSERT INTO params_name (table_id, lang_id, record_id, description, memo)
SELECT 'LABOUR_CODES', 1, lab_id, description, NULL FROM labour_codes;
UPDATE params_name SET memo = 'Olaj és szűrő nélkül' WHERE table_id = 'LABOUR_CODES' AND record_id = 3;
INSERT INTO labour_prices (lab_id, site_id, fix_price, hour_price, self_cost, valid_to, record_create_date, login_name)
VALUES (22, 1, 42000, 21000, 10500, NULL, '2026-01-05 09:00:00', 'admin'),
       (22, 2, 40000, 20000, 10000, NULL, '2026-01-05 09:00:00', 'admin'),
       (22, 1, 39000, 19500, 10000, '2026-01-05 09:00:00', '2025-03-01 09:00:00', 'admin');

INSERT INTO fluids (fluid_id, code, description, memo) VALUES
    (1, 'OL5W30', 'Motorolaj 5W-30', 'Szintetikus'), (2, 'FF4', 'Fékfolyadék DOT4', NULL),
    (3, 'HUTO', 'Hűtőfolyadék', NULL);
INSERT INTO params_name (table_id, lang_id, record_id, description, memo) VALUES
    ('FLUIDS', 1, 1, 'Motorolaj 5W-30', 'Szintetikus'), ('FLUIDS', 1, 2, 'Fékfolyadék DOT4', NULL),
    ('FLUIDS', 1, 3, 'Hűtőfolyadék', NULL);

INSERT INTO quick_search_memo (q_id, code, description, nls_description, table_id, record_id, brand_id) VALUES
    (1, 3, 'Motorolaj csere', 'MOTOROLAJ CSERE', 0, 3, 1),
    (2, 5, 'Fényezés alvállalkozóval', 'FENYEZES ALVALLALKOZOVAL', 0, 0, NULL),
    (3, 5, 'Futómű állítás alvállalkozóval', 'FUTOMU ALLITAS ALVALLALKOZOVAL', 0, 0, NULL),
    (4, 7, 'Próbaút', 'PROBAUT', 0, 0, NULL),
    (5, 2, 'Kis szerviz', 'KIS SZERVIZ', 0, 3, 1);

-- Service menus: a Ford heading with a Focus menu and a template, and the vehicle menus.
INSERT INTO fcj_head (fcj_id, ref_id, menu_level, code, orign_id, last_level, car_id, fixed_price, tax_value, tax_id,
                      description, memo) VALUES
    (1, NULL, 1, 'S', 4, NULL, NULL, 0, 0, NULL, 'Szerviz menük', NULL),
    (2, 1, 2, 'S01', 4, NULL, NULL, 0, 0, NULL, 'Időszakos szervizek', NULL),
    (3, 2, 3, 'S0101', 4, 'y', 1, 40000, 10800, 1, 'Kis szerviz', 'Focus'),
    (4, 2, 3, 'S0102', 2, 'y', 2, 0, 0, NULL, 'Nagy szerviz', NULL),
    (5, 1, 2, 'S02', 5, 'y', NULL, 0, 0, NULL, 'Fékszerviz sablon', NULL),
    (6, NULL, 1, 'N', 4, NULL, NULL, 0, 0, NULL, 'Új jármű tartozékok', NULL),
    (7, NULL, 1, 'G', 1, NULL, NULL, 0, 0, NULL, 'Gyári menük', NULL);
INSERT INTO params_name (table_id, lang_id, record_id, description, memo)
SELECT 'FCJ_HEAD', 1, fcj_id, description, memo FROM fcj_head;
INSERT INTO fcj_item (id, fcj_id, item_no, code, partnumber, fluid_code, labour_code, book_id, quantity, art_unit_id,
                      description) VALUES
    (1, 3, 1, 'L', NULL, NULL, '121002', NULL, 0.5, 2, NULL),
    (2, 3, 2, 'F', NULL, 'OL5W30', NULL, NULL, 4.5, 3, NULL),
    (3, 3, 3, 'L', NULL, NULL, '121004', NULL, 0.3, 2, NULL),
    (4, 4, 1, 'L', NULL, NULL, '1401', NULL, 1.2, 2, NULL),
    (5, 5, 1, 'F', NULL, 'FF4', NULL, NULL, 1, 3, NULL),
    (6, 3, 4, 'P', '03L115562', NULL, NULL, NULL, 1, 1, NULL);
INSERT INTO fluid_article (fluid_id, art_id, priority) VALUES (1, 3, 1);

-- The net value of every service-menu item and the VAT code it brings: parts and fluids
-- at the article's selling price, labour at its site price or hourly rate × norm hours
-- (the item's quantity when the labour has none), booking-title lines at their amount.
CREATE VIEW fcj_item_priced AS
SELECT i.fcj_id, i.id, i.item_no, i.code, i.partnumber, i.fluid_code, i.labour_code, i.book_id, i.art_unit_id,
       i.description, i.quantity, NULL AS lab_id, a.art_id,
       ifnull(sellprice_n(a.art_id, NULL), 0) * i.quantity AS netto,
       (SELECT num_value FROM system_params WHERE code = 'def_tax_A') AS own_tax_id
FROM fcj_item i LEFT JOIN article a ON a.art_number = i.partnumber
WHERE i.code = 'P'
UNION ALL
SELECT i.fcj_id, i.id, i.item_no, i.code, i.partnumber, i.fluid_code, i.labour_code, i.book_id, i.art_unit_id,
       i.description, i.quantity, NULL, NULL,
       ifnull(sellprice_n((SELECT fa.art_id FROM fluids f JOIN fluid_article fa ON fa.fluid_id = f.fluid_id
                           WHERE f.code = i.fluid_code ORDER BY ifnull(fa.priority, 0) LIMIT 1), NULL), 0) * i.quantity,
       (SELECT num_value FROM system_params WHERE code = 'def_tax_A')
FROM fcj_item i
WHERE i.code = 'F'
UNION ALL
SELECT i.fcj_id, i.id, i.item_no, i.code, i.partnumber, i.fluid_code, i.labour_code, i.book_id, i.art_unit_id,
       i.description, CASE WHEN ifnull(l.hours, 0) > 0 THEN l.hours ELSE i.quantity END, l.lab_id, NULL,
       CASE WHEN ifnull(labourprice_n(l.lab_id, (SELECT site_id FROM qiro_self_site)), 0) > 0
            THEN labourprice_n(l.lab_id, (SELECT site_id FROM qiro_self_site))
            ELSE ifnull(c.hourprice, 0) * (CASE WHEN ifnull(l.hours, 0) > 0 THEN l.hours ELSE i.quantity END) END,
       c.tax_id
FROM fcj_item i
LEFT JOIN labour_codes l ON l.lab_id = (SELECT min(x.lab_id) FROM labour_codes x
                                        WHERE x.code = i.labour_code AND x.last_level = 'y')
LEFT JOIN labour_category c ON c.cat_id = coalesce(l.cat_id, (SELECT num_value FROM system_params
                                                              WHERE code = 'def_lab_cat'))
WHERE i.code = 'L'
UNION ALL
SELECT i.fcj_id, i.id, i.item_no, i.code, i.partnumber, i.fluid_code, i.labour_code, i.book_id, i.art_unit_id,
       i.description, i.quantity, NULL, NULL, ifnull(i.quantity, 0), b.def_tax_id
FROM fcj_item i LEFT JOIN inv_booking_codes b ON b.book_id = i.book_id
WHERE i.code IN ('A', 'H', 'M');
