-- What an invoice line is linked to besides its invoice, for the invoice item search:
-- the article version it was sold as (whose booking group books it), the project it is
-- booked to, the delivery note it was delivered on, the stock move it left the stock
-- with, and the claims and costs of a vehicle it was divided among. The articles' margin
-- groups (by article, by article group and in the price history), their synonyms and
-- replacements, the insurer of an invoice, a partner's dealer type, and what a repair
-- order's jobs and lines record beside their names.

ALTER TABLE inv_item ADD COLUMN arv_id INTEGER;
ALTER TABLE inv_item ADD COLUMN projectguid VARCHAR2(40);
ALTER TABLE inv_item ADD COLUMN sh_item_id INTEGER;
ALTER TABLE inv_item ADD COLUMN shipment_id INTEGER;
ALTER TABLE inv_item ADD COLUMN storemove_id INTEGER;
-- The insurer that pays (part of) the invoice, and whether it pays as casco or as third
-- party insurance.
ALTER TABLE invoice ADD COLUMN insurance_id INTEGER;
ALTER TABLE invoice ADD COLUMN casco VARCHAR2(1);
-- "A" dealer, "B" reseller (custype_dealer).
ALTER TABLE customer ADD COLUMN dealer_type VARCHAR2(1);
ALTER TABLE workform ADD COLUMN advisor INTEGER;
ALTER TABLE workform ADD COLUMN site_id INTEGER;
ALTER TABLE job ADD COLUMN description VARCHAR2(200);
ALTER TABLE job ADD COLUMN fixed_price NUMBER(16,4);
ALTER TABLE work_item ADD COLUMN cat_id INTEGER;

-- Margin groups: an article's own, else its article group's.
CREATE TABLE margin (
    margin_id   INTEGER PRIMARY KEY,
    code        VARCHAR2(10) NOT NULL,
    description VARCHAR2(60) NOT NULL,
    deleted     VARCHAR2(1)
);
INSERT INTO margin VALUES (1, 'GYORS', 'Gyorsan forgó alkatrész', NULL);
INSERT INTO margin VALUES (2, 'NORM', 'Normál árrés', NULL);
INSERT INTO margin VALUES (3, 'KIEM', 'Kiemelt árrés', NULL);
ALTER TABLE article ADD COLUMN margin_id INTEGER;
ALTER TABLE artgroup ADD COLUMN margin_id INTEGER;
UPDATE article SET margin_id = 2 WHERE art_id = 1;
UPDATE artgroup SET margin_id = 1 WHERE artgroup_id = 1;
UPDATE artgroup SET margin_id = 3 WHERE artgroup_id = 2;

-- The selling prices of an article over time, each under a margin group.
CREATE TABLE sell_price (
    sell_price_id INTEGER PRIMARY KEY,
    art_id        INTEGER NOT NULL,
    margin_id     INTEGER NOT NULL,
    price         NUMBER(16,4),
    valid_from    DATE NOT NULL,
    valid_to      DATE
);
INSERT INTO sell_price VALUES (1, 1, 2, 15000, '2018-01-01 00:00:00', NULL);
INSERT INTO sell_price VALUES (2, 2, 1, 2900, '2018-01-01 00:00:00', NULL);
INSERT INTO sell_price VALUES (3, 3, 1, 3000, '2018-01-01 00:00:00', NULL);
INSERT INTO sell_price VALUES (4, 4, 3, 7500, '2018-01-01 00:00:00', '2019-03-15 00:00:00');
INSERT INTO sell_price VALUES (5, 4, 2, 8000, '2019-03-16 00:00:00', NULL);

-- Article booking groups (which ledger accounts book a sale) and the article versions
-- that carry them; an invoice line names the version it was sold as.
CREATE TABLE art_booking_group (
    artgroup_id INTEGER PRIMARY KEY,
    code        VARCHAR2(10) NOT NULL,
    description VARCHAR2(60) NOT NULL,
    deleted     VARCHAR2(1)
);
INSERT INTO art_booking_group VALUES (1, 'ALK', 'Alkatrész értékesítés', NULL);
INSERT INTO art_booking_group VALUES (2, 'KEN', 'Kenőanyag értékesítés', NULL);
CREATE TABLE art_version (
    arv_id      INTEGER PRIMARY KEY,
    art_id      INTEGER NOT NULL,
    artgroup_id INTEGER,
    valid_from  DATE
);
INSERT INTO art_version VALUES (1, 1, 1, '2018-01-01 00:00:00');
INSERT INTO art_version VALUES (2, 2, 1, '2018-01-01 00:00:00');
INSERT INTO art_version VALUES (3, 3, 2, '2018-01-01 00:00:00');
INSERT INTO art_version VALUES (4, 4, 1, '2018-01-01 00:00:00');
INSERT INTO art_version VALUES (5, 5, 1, '2018-01-01 00:00:00');

-- Synonyms: art_id1 is sold in place of art_id. Replacements: the part numbers that an
-- original part number (its number without blanks, dots and dashes) replaced or was
-- replaced by.
CREATE TABLE synonym_article (
    art_id  INTEGER NOT NULL,
    art_id1 INTEGER NOT NULL
);
CREATE INDEX synonym_article_art ON synonym_article (art_id);
CREATE TABLE replace_art (
    original_art VARCHAR2(40) NOT NULL,
    old_art      VARCHAR2(40),
    new_art      VARCHAR2(40)
);
CREATE INDEX replace_art_original ON replace_art (original_art);
INSERT INTO replace_art VALUES ('1K0615301AA', '1K0615301M', NULL);

-- Projects and their sub-projects at any depth.
CREATE TABLE projects (
    proj_id        VARCHAR2(40) PRIMARY KEY,
    proj_name      VARCHAR2(100) NOT NULL,
    parent_proj_id VARCHAR2(40),
    deleted        VARCHAR2(1)
);
INSERT INTO projects VALUES ('PRJ-FLOTTA-2024', 'Flotta karbantartás 2024', NULL, NULL);
INSERT INTO projects VALUES ('PRJ-FLOTTA-2024-FEK', 'Flotta fékjavítások', 'PRJ-FLOTTA-2024', NULL);
INSERT INTO projects VALUES ('PRJ-FLOTTA-2024-OLAJ', 'Flotta olajcserék', 'PRJ-FLOTTA-2024', NULL);
INSERT INTO projects VALUES ('PRJ-BEMUTATO-2024', 'Tavaszi bemutató 2024', NULL, NULL);

-- Delivery notes and their lines; an invoice line names the delivery note line it
-- invoices.
CREATE TABLE shipment_head (
    shipment_id     INTEGER PRIMARY KEY,
    shipment_prefix VARCHAR2(10) NOT NULL,
    shipment_year   INTEGER NOT NULL,
    shipment_serial INTEGER NOT NULL,
    cus_id          INTEGER,
    shipment_date   DATE
);
CREATE TABLE shipment_item (
    sh_item_id  INTEGER PRIMARY KEY,
    shipment_id INTEGER NOT NULL REFERENCES shipment_head (shipment_id),
    art_number  VARCHAR2(40),
    quantity    NUMBER(14,4)
);
INSERT INTO shipment_head VALUES (1, 'SZL', 2024, 15, 6, '2024-03-01 00:00:00');
INSERT INTO shipment_item VALUES (1, 1, 'OLAJSZ-0451', 4);
INSERT INTO shipment_item VALUES (2, 1, 'FEKB-E-2231', 1);

-- Claims and costs of a vehicle, and the invoice lines divided among them.
CREATE TABLE vhc_claim (
    claim_id    INTEGER PRIMARY KEY,
    car_id      INTEGER,
    description VARCHAR2(200) NOT NULL
);
CREATE TABLE vhc_claim_divide (
    claim_id   INTEGER NOT NULL REFERENCES vhc_claim (claim_id),
    invitem_id INTEGER NOT NULL,
    amount     NUMBER(16,4)
);
INSERT INTO vhc_claim VALUES (1, 21, 'Flotta fékbetét csere költsége');
INSERT INTO vhc_claim_divide VALUES (1, 630103, 27500);

-- The export demo invoice: its lines were delivered on a delivery note, its brake pad
-- belongs to the fleet's brake project, its oil filters to the oil changes.
UPDATE inv_item SET sh_item_id = 1, projectguid = 'PRJ-FLOTTA-2024-OLAJ' WHERE invitem_id = 630101;
UPDATE inv_item SET sh_item_id = 2, projectguid = 'PRJ-FLOTTA-2024-FEK' WHERE invitem_id = 630103;
UPDATE customer SET dealer_type = 'B' WHERE cus_id = 6;
-- The repair order of the earlier service: its adviser, site, ordered work and category.
UPDATE workform SET advisor = 2, site_id = 1 WHERE wkf_id = 8701;
UPDATE job SET description = 'Kötelező szerviz 90 000 km, olajcsere', fixed_price = 35200, orign_id = 1
 WHERE job_id = 8701;
UPDATE work_item SET cat_id = 1 WHERE witem_id IN (8705, 8706);
