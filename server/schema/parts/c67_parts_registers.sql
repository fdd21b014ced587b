-- The small code tables of the parts store: search types, product groups, shipment
-- types (a fixed net price or a percentage), margin bands for discounts and the
-- vehicle age bands per make with their parts discount and the stat codes it reaches.
-- Names per language live in params_name under the table's upper-case name.

CREATE TABLE searchtype (
    searchtype_id INTEGER PRIMARY KEY,
    deleted       VARCHAR2(1)
);
INSERT INTO qiro_sequences (name, value) VALUES ('SEARCHTYPE_SEQ', 100000);
-- The search types the article searches already name keep their ids.
INSERT INTO searchtype (searchtype_id)
    SELECT item_id FROM code_list WHERE list_name = 'searchtype' AND deleted IS NULL;
INSERT INTO params_name (table_id, lang_id, record_id, description)
    SELECT 'SEARCHTYPE', 1, item_id, description FROM code_list WHERE list_name = 'searchtype' AND deleted IS NULL;
INSERT INTO searchtype VALUES (11003, 'y');
INSERT INTO params_name VALUES ('SEARCHTYPE', 1, 11003, NULL, 'Régi katalógus', 'Már nem használt');

CREATE TABLE product_group (
    product_group_id INTEGER PRIMARY KEY,
    deleted          VARCHAR2(1)
);
INSERT INTO qiro_sequences (name, value) VALUES ('PRODUCT_GROUP_SEQ', 100000);
INSERT INTO product_group VALUES (11001, NULL), (11002, NULL);
INSERT INTO params_name VALUES ('PRODUCT_GROUP', 1, 11001, NULL, 'Flottaügyfelek', 'Céges flották');
INSERT INTO params_name VALUES ('PRODUCT_GROUP', 1, 11002, NULL, 'Magánvásárlók', NULL);

CREATE TABLE shipment_type (
    shipment_type_id INTEGER PRIMARY KEY,
    fixed_price      NUMBER(16,2) NOT NULL DEFAULT 0,
    percent          NUMBER(6,2) NOT NULL DEFAULT 0,
    deleted          VARCHAR2(1),
    CHECK (fixed_price >= 0 AND percent >= 0 AND percent <= 100)
);
INSERT INTO qiro_sequences (name, value) VALUES ('SHIPMENT_TYPE_SEQ', 100000);
-- The shipment types the invoices already name keep their ids and fees.
INSERT INTO shipment_type (shipment_type_id, fixed_price, percent)
    SELECT shipment_type_id, coalesce(fixed_price, 0), coalesce(percent, 0) FROM shipment_type_fee;
INSERT INTO params_name (table_id, lang_id, record_id, description)
    SELECT 'SHIPMENT_TYPE', 1, item_id, description FROM code_list WHERE list_name = 'shipment_type'
       AND deleted IS NULL;

CREATE TABLE margin_ranges (
    margin_range_id INTEGER PRIMARY KEY,
    min_margin      NUMBER(16,8) NOT NULL,
    max_margin      NUMBER(16,8) NOT NULL,
    CHECK (min_margin <= max_margin)
);
INSERT INTO qiro_sequences (name, value) VALUES ('MARGIN_RANGES_SEQ', 100000);
INSERT INTO margin_ranges VALUES (11001, 0, 15), (11002, 15.01, 30), (11003, 30.01, 100);

CREATE TABLE vhc_age_category (
    vhc_age_category_id INTEGER PRIMARY KEY,
    min_age             INTEGER NOT NULL,
    max_age             INTEGER NOT NULL,
    brand_id            INTEGER,
    deleted             VARCHAR2(1),
    CHECK (min_age <= max_age)
);
INSERT INTO qiro_sequences (name, value) VALUES ('VHC_AGE_CATEGORY_SEQ', 100000);
INSERT INTO vhc_age_category VALUES (11001, 0, 3, 1, NULL), (11002, 3, 6, 1, NULL), (11003, 6, 99, 1, NULL);

CREATE TABLE discount_statcodes (
    discount_statcodes_id INTEGER PRIMARY KEY,
    code                  VARCHAR2(20) NOT NULL UNIQUE
);
INSERT INTO qiro_sequences (name, value) VALUES ('DISCOUNT_STATCODES_SEQ', 100000);

-- Bands never overlap: margin bands nowhere on the scale, live age bands within a make.
CREATE TRIGGER margin_ranges_no_overlap_ins BEFORE INSERT ON margin_ranges
WHEN EXISTS (SELECT 1 FROM margin_ranges o WHERE o.min_margin <= NEW.max_margin AND o.max_margin >= NEW.min_margin)
BEGIN SELECT RAISE(ABORT, 'ORA-20238: Hibás érték'); END;
CREATE TRIGGER margin_ranges_no_overlap_upd BEFORE UPDATE ON margin_ranges
WHEN EXISTS (SELECT 1 FROM margin_ranges o WHERE o.margin_range_id <> NEW.margin_range_id
             AND o.min_margin <= NEW.max_margin AND o.max_margin >= NEW.min_margin)
BEGIN SELECT RAISE(ABORT, 'ORA-20238: Hibás érték'); END;
CREATE TRIGGER vhc_age_category_no_overlap_ins BEFORE INSERT ON vhc_age_category
WHEN NEW.deleted IS NULL AND EXISTS (SELECT 1 FROM vhc_age_category o WHERE o.deleted IS NULL
             AND coalesce(o.brand_id, 0) = coalesce(NEW.brand_id, 0)
             AND o.min_age < NEW.max_age AND o.max_age > NEW.min_age)
BEGIN SELECT RAISE(ABORT, 'ORA-20238: Hibás érték'); END;
CREATE TRIGGER vhc_age_category_no_overlap_upd BEFORE UPDATE ON vhc_age_category
WHEN NEW.deleted IS NULL AND EXISTS (SELECT 1 FROM vhc_age_category o WHERE o.deleted IS NULL
             AND o.vhc_age_category_id <> NEW.vhc_age_category_id
             AND coalesce(o.brand_id, 0) = coalesce(NEW.brand_id, 0)
             AND o.min_age < NEW.max_age AND o.max_age > NEW.min_age)
BEGIN SELECT RAISE(ABORT, 'ORA-20238: Hibás érték'); END;

-- The discount rows of the vehicle age bands: one per stat code that receives the
-- vehicle-age discount, under a head of their own.
INSERT INTO discount_head (discount_head_id, code) VALUES (11001, 'VHC_AGE');
