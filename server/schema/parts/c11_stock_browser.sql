-- The stock browser: registered prices that are only estimated, the code of a
-- statistical code type (the dead-stock status is type "HOSPICE"), the article group's
-- code under the name the lists read and its exchange-part flag, and the other
-- dealers' dead stock offered through the exchange.

ALTER TABLE store ADD COLUMN price_valid VARCHAR2(1);

ALTER TABLE statcode_type ADD COLUMN code VARCHAR2(30);
UPDATE statcode_type SET code = 'TERMEKCSOPORT' WHERE statcodetype_id = 1;
UPDATE statcode_type SET code = 'KONKURENCIA' WHERE statcodetype_id = 2;
INSERT INTO statcode_type (statcodetype_id, name, deleted, code) VALUES
    (9001, 'Elfekvő státusz', NULL, 'HOSPICE'),
    (9002, 'Gyári cikkcsoport', NULL, 'FACTORY');
INSERT INTO user_statcode (statcode_id, statcodetype_id, statcode, name, pdp, deleted) VALUES
    (9001, 9001, 'ELF1', 'Elfekvő 1 éve', NULL, NULL),
    (9002, 9001, 'ELF2', 'Elfekvő 2 éve', NULL, NULL),
    (9003, 9002, 'MLI-FEK', 'Fék alkatrészek', NULL, NULL),
    (9004, 9002, 'MLI-SZU', 'Szűrők', NULL, NULL);

ALTER TABLE artgroup ADD COLUMN artgroup_code VARCHAR2(10) GENERATED ALWAYS AS (code) VIRTUAL;
ALTER TABLE artgroup ADD COLUMN changepart VARCHAR2(1);
ALTER TABLE art_booking_group ADD COLUMN art_booking_group_id INTEGER GENERATED ALWAYS AS (artgroup_id) VIRTUAL;

-- The exchange's dealers, their offers (one head per dealer and date) and the parts
-- offered, by part number.
ALTER TABLE hospice_customer ADD COLUMN zentho_code VARCHAR2(20);
UPDATE hospice_customer SET zentho_code = 'AP-GYOR' WHERE hcus_id = 9601;
ALTER TABLE hospice_head ADD COLUMN hospice_head_id INTEGER GENERATED ALWAYS AS (hhead_id) VIRTUAL;
ALTER TABLE hospice_head ADD COLUMN zentho_code VARCHAR2(20);
ALTER TABLE hospice_head ADD COLUMN create_date DATE;
ALTER TABLE hospice_head ADD COLUMN valid_to DATE;
ALTER TABLE hospice_head ADD COLUMN delete_date DATE;
UPDATE hospice_head SET zentho_code = 'AP-GYOR', create_date = '2026-10-01 00:00:00',
    valid_to = '2027-03-31 00:00:00' WHERE hhead_id = 9601;
ALTER TABLE hospice_items ADD COLUMN hospice_head_id INTEGER GENERATED ALWAYS AS (hhead_id) VIRTUAL;
ALTER TABLE hospice_items ADD COLUMN art_number VARCHAR2(40);
ALTER TABLE hospice_items ADD COLUMN description VARCHAR2(100);
ALTER TABLE hospice_items ADD COLUMN art_unit VARCHAR2(10);
ALTER TABLE hospice_items ADD COLUMN sell_price NUMBER(16,4);
ALTER TABLE hospice_items ADD COLUMN list_price NUMBER(16,4);
ALTER TABLE hospice_items ADD COLUMN suplierprice NUMBER(16,4);
ALTER TABLE hospice_items ADD COLUMN memo VARCHAR2(200);
ALTER TABLE hospice_items ADD COLUMN brand_id INTEGER;
UPDATE hospice_items SET art_number = zentho_code, description = 'Fékbetét hátsó', art_unit = 'db',
    sell_price = 11200, list_price = 14900, suplierprice = 9800, memo = 'Bontatlan csomagolás'
    WHERE hhead_id = 9601;
INSERT INTO hospice_customer (hcus_id, site_name, zentho_code) VALUES (9602, 'Duna Autóház Kft. Szeged', 'DA-SZEG');
INSERT INTO hospice_head (hhead_id, hcus_id, zentho_code, create_date, valid_to) VALUES
    (9602, 9602, 'DA-SZEG', '2026-11-15 00:00:00', '2027-05-15 00:00:00');
INSERT INTO hospice_items (hhead_id, zentho_code, quantity, special_price, art_number, description, art_unit,
    sell_price, list_price, suplierprice, memo) VALUES
    (9602, '03L115562', 6, 2900, '03L115562', 'Olajszűrő', 'db', 2900, 3650, 2400, NULL),
    (9602, '1K0615301AA', 2, 16500, '1K0615301AA', 'Féktárcsa első', 'db', 16500, 21900, 13800,
     'Egy darab sérült dobozban');

-- The stock status is built: the demo administrator may look at it.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('store_inf', 'Raktárkészlet lekérdezése');
INSERT OR IGNORE INTO zsm_user_right VALUES (1, 'store_inf');
