-- Discount models: named, ordered templates of a deal's discount items for a brand and a
-- kind of vehicle; a deal reads a model's items into its own. Names and memos per
-- language are in params_name ('VHC_DISCOUNT_MODEL').
CREATE TABLE vhc_discount_model (
    id       INTEGER PRIMARY KEY,
    guid     VARCHAR2(40),
    brand_id INTEGER,
    vhc_type INTEGER CHECK (vhc_type IS NULL OR vhc_type IN (1, 2)),
    def      VARCHAR2(1),
    deleted  VARCHAR2(1)
);
CREATE TABLE vhc_discount_model_item (
    id               INTEGER PRIMARY KEY,
    guid             VARCHAR2(40),
    model_id         INTEGER NOT NULL REFERENCES vhc_discount_model (id),
    position         INTEGER NOT NULL,
    discount_type_id INTEGER NOT NULL REFERENCES vhc_discount_type (id),
    description      VARCHAR2(40) NOT NULL,
    memo             VARCHAR2(2000),
    fix_value        VARCHAR2(1) NOT NULL DEFAULT 'P' CHECK (fix_value IN ('P', 'N', 'B')),
    inv_item         VARCHAR2(1),
    print_percents   VARCHAR2(1),
    print_disc_base  VARCHAR2(1),
    deleted          VARCHAR2(1)
);
CREATE INDEX vhc_discount_model_item_model ON vhc_discount_model_item (model_id, position);
CREATE TABLE vhc_discount_model_item_from (
    id      INTEGER NOT NULL,
    from_id INTEGER NOT NULL,
    PRIMARY KEY (id, from_id)
);

-- The highest extra margin a customer gets on the dealer margin, within its dates.
CREATE TABLE vhc_discount_variable_margin (
    id         INTEGER PRIMARY KEY,
    cus_id     INTEGER NOT NULL,
    margin     NUMBER NOT NULL,
    valid_from DATE,
    valid_to   DATE
);

-- Two demo models: the usual chain of a new FORD (extras raise the base, a general and a
-- dealer discount from it) and a plain used-vehicle discount for any brand.
INSERT INTO vhc_discount_model (id, guid, brand_id, vhc_type, def, deleted) VALUES
    (2601, 'G26M0000000000000000000000002601', 1, 1, 'y', NULL),
    (2602, 'G26M0000000000000000000000002602', NULL, 2, NULL, NULL);
INSERT INTO params_name (table_id, lang_id, record_id, description, memo) VALUES
    ('VHC_DISCOUNT_MODEL', 1, 2601, 'Új FORD alap engedmények', 'Extrák, általános és kereskedői engedmény'),
    ('VHC_DISCOUNT_MODEL', 2, 2601, 'New FORD basic discounts', 'Extras, general and dealer discount'),
    ('VHC_DISCOUNT_MODEL', 1, 2602, 'Használt jármű engedmény', NULL),
    ('VHC_DISCOUNT_MODEL', 2, 2602, 'Used vehicle discount', NULL);
INSERT INTO vhc_discount_model_item (id, guid, model_id, position, discount_type_id, description, fix_value, inv_item,
                                     print_percents) VALUES
    (2611, 'G26I0000000000000000000000002611', 2601, 1, 6, 'Extrák listaára', 'B', NULL, NULL),
    (2612, 'G26I0000000000000000000000002612', 2601, 2, 1, 'Általános engedmény', 'P', 'y', 'y'),
    (2613, 'G26I0000000000000000000000002613', 2601, 3, 2, 'Kereskedői engedmény', 'N', 'y', NULL),
    (2621, 'G26I0000000000000000000000002621', 2602, 1, 1, 'Általános engedmény', 'P', 'y', NULL);
INSERT INTO vhc_discount_model_item_from (id, from_id) VALUES (2612, 2611), (2613, 2611);
INSERT INTO vhc_discount_variable_margin (id, cus_id, margin, valid_from, valid_to) VALUES
    (2631, 1, 1.5, NULL, NULL);

-- The models and their items keep a change log ("Napló").
INSERT INTO tables (table_id, table_name, logged, log_key_column, log_guid_column, modifiable, new_enabled) VALUES
    (2661, 'VHC_DISCOUNT_MODEL', 'y', 'id', 'guid', 'y', NULL),
    (2662, 'VHC_DISCOUNT_MODEL_ITEM', 'y', 'id', 'guid', 'y', NULL);
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('TABLES', 1, 2661, NULL, 'Jármű engedmény modelek', NULL),
    ('TABLES', 1, 2662, NULL, 'Jármű engedmény model tételek', NULL);

-- The claim type of the supplier's share of a marketing action discount.
INSERT OR IGNORE INTO vhc_claim_type (claim_type_id, claim_type_code, in_out) VALUES (2651, 'vhc_claim_type_action', 1);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('VHC_CLAIM_TYPE', 1, 2651, 'Marketing visszaigénylés'), ('VHC_CLAIM_TYPE', 2, 2651, 'Marketing claim');
