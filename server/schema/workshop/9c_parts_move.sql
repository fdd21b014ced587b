-- Parts moves on repair-order items: what a job line of a part records beside its
-- quantity and price (status, reservation, buyer order, discount kinds, tax, unit,
-- supplier order), the payer's buyer orders that a repair order can take over, the
-- partner stock lists, the linked database's free stock, the order types' add charge,
-- and stock for the demo repair order MSZ-2026/000501 to take parts from.
ALTER TABLE work_item ADD COLUMN wkstat_id INTEGER;
ALTER TABLE work_item ADD COLUMN reserve INTEGER;
ALTER TABLE work_item ADD COLUMN bord_id INTEGER;
ALTER TABLE work_item ADD COLUMN discount_id INTEGER;
ALTER TABLE work_item ADD COLUMN pm_discount_id INTEGER;
ALTER TABLE work_item ADD COLUMN refence_supl_price NUMBER(16,4);
ALTER TABLE work_item ADD COLUMN item_date DATE;
ALTER TABLE work_item ADD COLUMN unit_id INTEGER;
ALTER TABLE work_item ADD COLUMN tax_id INTEGER;
ALTER TABLE work_item ADD COLUMN ksh_id INTEGER;
ALTER TABLE work_item ADD COLUMN sup_order_type INTEGER;
ALTER TABLE work_item ADD COLUMN sup_order_cus INTEGER;
ALTER TABLE work_item ADD COLUMN sell_price_1 VARCHAR2(1);
ALTER TABLE work_item ADD COLUMN add_charge NUMBER(16,4);
ALTER TABLE work_item ADD COLUMN sprint_sale_type_id INTEGER;
ALTER TABLE work_item ADD COLUMN border_memo VARCHAR2(2000);
UPDATE work_item SET wkstat_id = 4 WHERE witem_id IN (9501, 9502, 9503);

-- The payer of a repair order.
ALTER TABLE workform ADD COLUMN payer INTEGER;
UPDATE workform SET payer = 1 WHERE wkf_id IN (9501, 9502);

-- A buyer order's customer, site, state (below 70 open, 90 cancelled), head, the job
-- item it was tied to, and its price terms; a head's deposit.
ALTER TABLE buyer_order ADD COLUMN cus_id INTEGER;
ALTER TABLE buyer_order ADD COLUMN site_id INTEGER;
ALTER TABLE buyer_order ADD COLUMN order_state_id INTEGER;
ALTER TABLE buyer_order ADD COLUMN bhead_id INTEGER;
ALTER TABLE buyer_order ADD COLUMN witem_id INTEGER;
ALTER TABLE buyer_order ADD COLUMN order_price NUMBER(16,4);
ALTER TABLE buyer_order ADD COLUMN discount NUMBER(8,4);
ALTER TABLE buyer_order ADD COLUMN discount_id INTEGER;
ALTER TABLE buyer_order ADD COLUMN pm_discount_id INTEGER;
ALTER TABLE buyer_order ADD COLUMN sell_price_1 VARCHAR2(1);
ALTER TABLE buyer_order ADD COLUMN order_type INTEGER;
CREATE TABLE buyer_order_head (
    bhead_id          INTEGER PRIMARY KEY,
    cus_id            INTEGER,
    order_deposit_sum NUMBER(16,4),
    wkf_id            INTEGER
);
-- Kovács's open order of two rear pads on its own head, with a 5 000 Ft deposit.
INSERT INTO buyer_order_head VALUES (9601, 1, 5000, NULL);
INSERT INTO buyer_order (bord_id, art_id, quantity, sup_order, reserved_q, cus_id, site_id, order_state_id, bhead_id,
                         order_price, discount, discount_id, sell_price_1)
VALUES (9601, 4, 2, NULL, 0, 1, 1, 20, 9601, 15990, 5, NULL, NULL);

-- Partner stock lists: partners' sites and the parts they offer, joined by the part code.
CREATE TABLE hospice_customer (
    hcus_id   INTEGER PRIMARY KEY,
    site_name VARCHAR2(60) NOT NULL
);
CREATE TABLE hospice_head (
    hhead_id INTEGER PRIMARY KEY,
    hcus_id  INTEGER NOT NULL
);
CREATE TABLE hospice_items (
    hhead_id      INTEGER NOT NULL,
    zentho_code   VARCHAR2(40) NOT NULL,
    quantity      NUMBER(14,4),
    special_price NUMBER(16,4)
);
INSERT INTO hospice_customer VALUES (9601, 'Autó-Partner Kft. Győr');
INSERT INTO hospice_head VALUES (9601, 9601);
INSERT INTO hospice_items VALUES (9601, '5Q0698151', 4, 11200);

-- The free stock of the linked database by part number (installations of system type 5).
CREATE TABLE linked_free_store (
    art_number VARCHAR2(40) NOT NULL,
    quantity   NUMBER(14,4)
);

-- The add charge of the supplier order types; type 16 sells at the raised price.
CREATE TABLE buyer_order_type_charge (
    type_id         INTEGER PRIMARY KEY,
    add_charge      NUMBER(16,4),
    add_charge_flag VARCHAR2(1)
);
INSERT INTO code_list VALUES ('buyer_order_type', 16, 'EMELT', 'Sürgős rendelés emelt áron', NULL);
INSERT INTO buyer_order_type_charge VALUES (2, 0, NULL);
INSERT INTO buyer_order_type_charge VALUES (16, 2500, 'y');

-- Parts in price lists, and the invoice part numbers of articles.
CREATE TABLE article_pricelist (
    art_number VARCHAR2(40) NOT NULL
);
INSERT INTO article_pricelist VALUES ('5Q0698151');
CREATE TABLE invoice_partnumber (
    art_id      INTEGER NOT NULL,
    part_number VARCHAR2(40) NOT NULL,
    description VARCHAR2(100)
);

-- Stock to issue from: rear pads in the service store, front discs held for a
-- customer, and a store-type 9 row of oil filters.
INSERT INTO store VALUES (9601, 4, 1, 3, NULL, NULL, 3);
INSERT INTO store VALUES (9602, 1, 6, NULL, 1, NULL, 2);
INSERT INTO store VALUES (9603, 2, 9, 3, NULL, NULL, 5);
INSERT INTO artgroup_stock VALUES (2, 3);

INSERT OR IGNORE INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (97301, 100, 'def_serv_part_ksh', 'N', NULL, NULL, NULL, 'Szerviz alkatrész alapértelmezett KSH száma'),
    (97302, 100, 'hospice', 'F', 'y', NULL, NULL, 'Partner készletlisták'),
    (97303, 100, 'default_sup_order_type', 'N', NULL, 1, NULL, 'Alapértelmezett szállítói rendelés típus'),
    (97304, 100, 'barcode_prefix', 'N', NULL, 0, NULL, 'Vonalkód olvasó előtag karakterkódja'),
    (97305, 100, 'barcode_suffix', 'N', NULL, 13, NULL, 'Vonalkód olvasó utótag karakterkódja'),
    (97306, 100, 'use_barcode', 'F', NULL, NULL, NULL, 'Vonalkód olvasó használata'),
    (97307, 100, 'uses_service_invoice_partnumbers', 'F', NULL, NULL, NULL, 'Számlázási cikkszámok'),
    (97308, 100, 'invoice_print_from_cashier', 'F', NULL, NULL, NULL, 'Előlegszámla nyomtatás a pénztárból');
