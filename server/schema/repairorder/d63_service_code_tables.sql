-- The service module's small code tables with registers of their own: vehicle colours
-- (names per language), the product types of repair orders per brand, Ford's OWS program
-- codes of the claim types and the customer complaint code tree. Each keeps the items the
-- cached lists held before under the same ids, so rows that name them stay valid.
CREATE TABLE colour (
    colour_id   INTEGER PRIMARY KEY,
    colour_code VARCHAR2(20),
    description VARCHAR2(100),
    memo        VARCHAR2(1024),
    deleted     VARCHAR2(1)
);
INSERT INTO qiro_sequences (name, value) VALUES ('COLOUR_SEQ', 100000);
INSERT INTO colour (colour_id, colour_code, description) VALUES
    (1, 'FEH', 'Fehér'), (2, 'FEK', 'Fekete'), (3, 'EZU', 'Ezüst metál'),
    (13001, 'PIR', 'Tűzpiros'), (13002, 'KEK', 'Óceánkék metál'), (13003, 'SZU', 'Grafitszürke');
INSERT INTO params_name (table_id, lang_id, record_id, description, memo) VALUES
    ('COLOUR', 1, 1, 'Fehér', NULL), ('COLOUR', 1, 2, 'Fekete', NULL), ('COLOUR', 1, 3, 'Ezüst metál', NULL),
    ('COLOUR', 1, 13001, 'Tűzpiros', 'Egyrétegű szín'), ('COLOUR', 1, 13002, 'Óceánkék metál', NULL),
    ('COLOUR', 1, 13003, 'Grafitszürke', NULL),
    ('COLOUR', 2, 1, 'White', NULL), ('COLOUR', 2, 2, 'Black', NULL), ('COLOUR', 2, 3, 'Silver metallic', NULL),
    ('COLOUR', 2, 13001, 'Fire red', NULL), ('COLOUR', 2, 13002, 'Ocean blue metallic', NULL),
    ('COLOUR', 2, 13003, 'Graphite grey', NULL);

-- original_id: the manufacturer's product type a dealer's own type stands for.
CREATE TABLE work_order_product_line (
    id          INTEGER PRIMARY KEY,
    brand_id    INTEGER,
    description VARCHAR2(120),
    original_id INTEGER,
    mra_code    VARCHAR2(20),
    deleted     VARCHAR2(1)
);
INSERT INTO qiro_sequences (name, value) VALUES ('WORK_ORDER_PRODUCT_LINE_SEQ', 100000);
INSERT INTO work_order_product_line (id, brand_id, description, original_id, mra_code) VALUES
    (1, NULL, 'Személyautó', NULL, NULL), (2, NULL, 'Haszongépjármű', NULL, NULL),
    (13001, 1, 'Ford személyautó', NULL, 'FPC'), (13002, 1, 'Ford Transit', NULL, 'FCV'),
    (13003, 1, 'Ford flotta személyautó', 13001, 'FPC'), (13004, 2, 'Kia személyautó', NULL, NULL),
    (13005, 3, 'Mazda személyautó', NULL, NULL);

-- A code without a claim type serves every claim type.
CREATE TABLE guar_programcode (
    guar_programcode_id  INTEGER PRIMARY KEY,
    program_code         VARCHAR2(20),
    description          VARCHAR2(40),
    guar_claim_type_code VARCHAR2(10),
    deleted              VARCHAR2(1)
);
INSERT INTO qiro_sequences (name, value) VALUES ('GUAR_PROGRAMCODE_SEQ', 100000);
INSERT INTO guar_programcode (guar_programcode_id, program_code, description, guar_claim_type_code) VALUES
    (1, 'STD', 'Alapgarancia', '11'), (2, 'EXT', 'Kiterjesztett garancia', '11'),
    (13001, 'PG21', 'Alkatrész garancia 24 hónap', '21'), (13002, '22B07', 'Visszahívás: ajtózár', '31'),
    (13003, '23S45', 'Szervizakció: szoftverfrissítés', '31');
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('GUAR_PROGRAMCODE', 1, 1, 'Alapgarancia'), ('GUAR_PROGRAMCODE', 1, 2, 'Kiterjesztett garancia'),
    ('GUAR_PROGRAMCODE', 1, 13001, 'Alkatrész garancia 24 hónap'),
    ('GUAR_PROGRAMCODE', 1, 13002, 'Visszahívás: ajtózár'),
    ('GUAR_PROGRAMCODE', 1, 13003, 'Szervizakció: szoftverfrissítés');

-- The complaint codes as a tree: ref_id the parent (0 at the top); only a row marked
-- last_level names a complaint a job can carry.
CREATE TABLE complient (
    complient_id   INTEGER PRIMARY KEY,
    ref_id         INTEGER NOT NULL DEFAULT 0,
    complient_code VARCHAR2(20),
    last_level     VARCHAR2(1),
    deleted        VARCHAR2(1)
);
INSERT INTO complient (complient_id, ref_id, complient_code, last_level) VALUES
    (13001, 0, 'M', NULL), (13011, 13001, 'M01', 'y'), (13012, 13001, 'M02', 'y'), (13013, 13001, 'M03', 'y'),
    (13002, 0, 'K', NULL), (13021, 13002, 'K01', 'y'), (13022, 13002, 'K02', 'y'),
    (13003, 0, 'E', NULL), (13031, 13003, 'E01', NULL), (13311, 13031, 'E011', 'y'), (13312, 13031, 'E012', 'y');
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('COMPLIENT', 1, 13001, 'Motor'), ('COMPLIENT', 1, 13011, 'Motor nehezen indul'),
    ('COMPLIENT', 1, 13012, 'Motor rángat gyorsításkor'), ('COMPLIENT', 1, 13013, 'Motor olajat fogyaszt'),
    ('COMPLIENT', 1, 13002, 'Karosszéria'), ('COMPLIENT', 1, 13021, 'Ajtó zörög menet közben'),
    ('COMPLIENT', 1, 13022, 'Szélzaj az első ajtónál'),
    ('COMPLIENT', 1, 13003, 'Elektromos rendszer'), ('COMPLIENT', 1, 13031, 'Akkumulátor'),
    ('COMPLIENT', 1, 13311, 'Akkumulátor éjszaka lemerül'), ('COMPLIENT', 1, 13312, 'Töltésjelző lámpa világít'),
    ('COMPLIENT', 2, 13011, 'Engine hard to start'), ('COMPLIENT', 2, 13021, 'Door rattles while driving');
