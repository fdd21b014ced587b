-- Voucher prefixes as the prefix chooser and editor read them: the group, the serial
-- length, the types a series stands for, its flags; the brands, sites and items of a
-- prefix; the running serials handed out per prefix and year.

ALTER TABLE prefix ADD COLUMN prefix_group_id INTEGER;
ALTER TABLE prefix ADD COLUMN ser_length INTEGER;
ALTER TABLE prefix ADD COLUMN order_type_id INTEGER;
ALTER TABLE prefix ADD COLUMN internal_voucher_type_id INTEGER;
ALTER TABLE prefix ADD COLUMN worktype_id INTEGER;
ALTER TABLE prefix ADD COLUMN car_orign_id INTEGER;
ALTER TABLE prefix ADD COLUMN receipt_prefix INTEGER;
ALTER TABLE prefix ADD COLUMN is_receipt VARCHAR2(1);
ALTER TABLE prefix ADD COLUMN wkf_tender_prefix VARCHAR2(1);
ALTER TABLE prefix ADD COLUMN external_invoice VARCHAR2(1);
ALTER TABLE prefix ADD COLUMN can_select VARCHAR2(1);
ALTER TABLE prefix ADD COLUMN copy_count INTEGER;
ALTER TABLE prefix ADD COLUMN default_format_id INTEGER;

UPDATE prefix SET prefix_group_id = 3, ser_length = 6 WHERE prefix_id IN (1, 4);
UPDATE prefix SET prefix_group_id = 4, ser_length = 6 WHERE prefix_id = 2;
UPDATE prefix SET prefix_group_id = 6, ser_length = 6, worktype_id = 1, car_orign_id = 1 WHERE prefix_id = 3;
INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, inv_type_id, description, prefix_group_id, ser_length)
    VALUES (5, 'BSZ', 1, 1, 3, 'Bejövő számla', 3, 6);
INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, description, prefix_group_id, ser_length)
    VALUES (6, 'AJ', 1, 2, 'Árajánlat', 1, 5);
INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, description, prefix_group_id, ser_length, order_type_id)
    VALUES (7, 'RE', 1, 2, 'Alkatrész rendelés', 2, 6, 1);
INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, movetype_id, description, prefix_group_id, ser_length,
                    internal_voucher_type_id)
    VALUES (8, 'BB', 1, 2, 16, 'Belső bizonylat', 7, 6, 2);
INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, inv_type_id, description, prefix_group_id, ser_length,
                    deleted)
    VALUES (9, 'RSZ', 1, 2, 1, 'Régi számla', 3, 6, 'y');
INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, inv_type_id, description, prefix_group_id, ser_length,
                    can_select)
    VALUES (10, 'KSZ', 1, 2, 1, 'Kézi számla', 3, 6, 'y');
INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, inv_type_id, description, prefix_group_id, ser_length)
    VALUES (11, 'DSZ', 2, 2, 1, 'Debreceni számla', 3, 6);

INSERT INTO params_name (table_id, lang_id, record_id, description)
    SELECT 'PREFIX', 1, prefix_id, description FROM prefix;

INSERT INTO prefix_group (prefix_group_id, code, description)
    SELECT 5, 'RAKTARJEGY', 'Raktárjegy' WHERE NOT EXISTS (SELECT 1 FROM prefix_group WHERE prefix_group_id = 5);
INSERT INTO prefix_group (prefix_group_id, code, description)
    SELECT 6, 'MUNKALAP', 'Munkalap' WHERE NOT EXISTS (SELECT 1 FROM prefix_group WHERE prefix_group_id = 6);
INSERT INTO prefix_group (prefix_group_id, code, description)
    SELECT 9, 'IKTATAS', 'Iktatás' WHERE NOT EXISTS (SELECT 1 FROM prefix_group WHERE prefix_group_id = 9);
INSERT INTO prefix_group (prefix_group_id, code, description)
    SELECT 19, 'BLOKK', 'Pénztár' WHERE NOT EXISTS (SELECT 1 FROM prefix_group WHERE prefix_group_id = 19);
INSERT INTO params_name (table_id, lang_id, record_id, description)
    SELECT 'PREFIX_GROUP', 1, prefix_group_id, description FROM prefix_group;

-- Brands and sites of a prefix: none means every one.
CREATE TABLE prefix_brand (
    prefix_id INTEGER NOT NULL REFERENCES prefix (prefix_id),
    brand_id  INTEGER NOT NULL,
    PRIMARY KEY (prefix_id, brand_id)
);
CREATE TABLE prefix_site (
    prefix_id INTEGER NOT NULL REFERENCES prefix (prefix_id),
    site_id   INTEGER NOT NULL,
    PRIMARY KEY (prefix_id, site_id)
);
INSERT INTO prefix_site VALUES (1, 1);
INSERT INTO prefix_site VALUES (11, 2);
INSERT INTO prefix_brand VALUES (6, 1);

CREATE TABLE prefix_items (
    prefix_id            INTEGER NOT NULL REFERENCES prefix (prefix_id),
    temptype_id          INTEGER,
    wptype_id            INTEGER,
    vhc_neg_item_type_id INTEGER,
    item_prefix_id       INTEGER,
    book_id              INTEGER
);
INSERT INTO prefix_items (prefix_id, temptype_id, item_prefix_id) VALUES (1, 3, 7);

-- The last serial handed out per prefix and year.
CREATE TABLE serial_number (
    prefix_id   INTEGER NOT NULL REFERENCES prefix (prefix_id),
    year        INTEGER NOT NULL,
    last_serial INTEGER NOT NULL,
    PRIMARY KEY (prefix_id, year)
);

-- Invoice-type rights of the clerk: outgoing normal and incoming invoices.
INSERT INTO zsm_record_right VALUES (2, 'INV_TYPE', 1, 'y');
INSERT INTO zsm_record_right VALUES (2, 'INV_TYPE', 3, 'y');

INSERT INTO zsm_function VALUES ('prefix_view', 'Prefixek megtekintése');
INSERT INTO zsm_function VALUES ('prefix_editing', 'Prefixek szerkesztése');
INSERT INTO zsm_user_right VALUES (1, 'prefix_view');
INSERT INTO zsm_user_right VALUES (1, 'prefix_editing');
INSERT INTO zsm_user_right VALUES (2, 'prefix_view');

-- Footer texts of the printed vouchers, per language and combination of keys.
CREATE TABLE inv_footer (
    id              INTEGER PRIMARY KEY,
    description     VARCHAR2(4000),
    lang_id         INTEGER NOT NULL,
    paytype_id      INTEGER,
    custype_id      INTEGER,
    prefix_id       INTEGER,
    prefix_group_id INTEGER,
    brand_id        INTEGER,
    export_type     INTEGER,
    artgroup_id     INTEGER,
    statcode_id     INTEGER,
    wkf_tender      VARCHAR2(1)
);
INSERT INTO inv_footer (id, description, lang_id, prefix_id) VALUES (1, 'Köszönjük, hogy nálunk vásárolt!', 1, 4);
