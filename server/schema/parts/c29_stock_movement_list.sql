-- The stock movement list: the booking of store movements (a booking voucher and its
-- lines per movement), the movements an additional-cost invoice line has already taken
-- (terms_temp), the voucher columns the list shows (the other site's code, the site's own
-- voucher, the archived voucher's number as one text), the billing data's unique
-- identifier, and a month of demo movements of the Budapest site: a purchase, a sale, an
-- issue to a worker, a transfer to Győr with its receipt there, and two archived ones.

CREATE TABLE booking_head (
    booking_id      INTEGER PRIMARY KEY,
    booking_prefix  VARCHAR2(10),
    booking_year    INTEGER,
    booking_serial  INTEGER,
    booking_date    DATE
);
CREATE TABLE booking_items (
    booking_item_id INTEGER PRIMARY KEY,
    booking_id      INTEGER NOT NULL,
    storemove_id    INTEGER,
    item_no         INTEGER,
    item_no_1       INTEGER,
    value           NUMBER(16,4)
);
CREATE INDEX booking_items_move ON booking_items (storemove_id);
CREATE TABLE terms_temp (
    terms_temp_id INTEGER PRIMARY KEY,
    storemove_id  INTEGER NOT NULL,
    invitem_id    INTEGER,
    temp_id       INTEGER
);

ALTER TABLE voucher ADD COLUMN other_site_code VARCHAR2(10);
ALTER TABLE voucher ADD COLUMN site_voucher_id INTEGER;
ALTER TABLE old_voucher ADD COLUMN voucher_number VARCHAR2(40);
ALTER TABLE billing_data ADD COLUMN instance_identifier VARCHAR2(60);
CREATE INDEX idx_storemove_shipment ON storemove (shipment_note_num);
CREATE INDEX idx_storemove_sup_inv_num ON storemove (supplier_invoice_number);

INSERT INTO article (art_id, art_number, art_name, artgroup_id, art_unit_id, locator, stock_kept, tax_id,
                     margin_id, list_price, service_price, certified_purchprice, storeprice)
    VALUES (29001, '8W0698151AB', 'Fékbetét készlet első', 2, 1, 'A-02-04', 'Y', 1, 2, 14500, 13900, 9800, 9800),
           (29002, '06L115562C', 'Olajszűrő betét', 1, 1, 'B-03-12', 'Y', 1, 2, 2400, 2300, 1450, 1450),
           (29003, '5G0807217GRU', 'Lökhárító első alapozott', 2, 1, 'D-10-01', 'Y', 1, 2, 3200, 3100, 2100, 2100),
           (29004, '5Q0698151B', 'Fékbetét hátsó', 2, 1, 'A-02-05', 'Y', 1, 2, 9900, 9500, 6900, 6900);
INSERT INTO store (store_id, art_id, storetype_id, stock_id, quantyty, site_id)
    VALUES (29001, 29001, 1, 1, 4, 1), (29002, 29002, 1, 1, 8, 1), (29003, 29004, 1, 2, 1, 2);

INSERT INTO voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, cus_id, movetype, voucher_date,
                     site_id, usr_id, in_out_flag, record_date, supply_voucher_number, certified, print_count)
    VALUES (29001, 'BEV', 2026, 1001, 3, 2, '2026-12-02 09:10:00', 1, 1, 1, '2026-12-02 09:10:00', 'AH-55821', 'Y', 1),
           (29002, 'SZSZ', 2026, 2101, 1, 1, '2026-12-07 14:25:00', 1, 1, 2, '2026-12-07 14:25:00', NULL, NULL, 1),
           (29003, 'MLK', 2026, 3301, NULL, 16, '2026-12-09 08:05:00', 1, 1, 2, '2026-12-09 08:05:00', NULL, NULL, 0),
           (29004, 'ATK', 2026, 401, NULL, 25, '2026-12-11 11:40:00', 1, 1, 2, '2026-12-11 11:40:00', NULL, NULL, 1),
           (29005, 'ATB', 2026, 402, NULL, 20, '2026-12-12 07:50:00', 2, 1, 1, '2026-12-12 07:50:00', NULL, NULL, 0);
INSERT INTO storemove (storemove_id, voucher_id, art_id, quantity, certified_purchprice, movetype_id, storno_quantity,
                       item_no, move_date, record_create_date, certified_quantity, unit_multiplayer, storeprice, sellprice,
                       from_site, from_storetype_id, from_stock_id, from_cus_link_id, from_cus_id,
                       to_site, to_storetype_id, to_stock_id, to_cus_link_id, to_cus_id, book_id, memo)
    VALUES (29001, 29001, 29001, 4, 9800, 2, 0, 1, '2026-12-02 09:10:00', '2026-12-02 09:10:00', 4, 1, 9800, 14500,
            NULL, 6, NULL, NULL, 3, 1, 1, 1, NULL, NULL, NULL, 'Alpen szállítás'),
           (29002, 29001, 29002, 10, 1450, 2, 0, 2, '2026-12-02 09:10:00', '2026-12-02 09:10:00', 10, 1, 1450, 2400,
            NULL, 6, NULL, NULL, 3, 1, 1, 1, NULL, NULL, NULL, NULL),
           (29003, 29002, 29002, 2, 1450, 1, 0, 1, '2026-12-07 14:25:00', '2026-12-07 14:25:00', 2, 1, 1450, 2400,
            1, 1, 1, NULL, NULL, NULL, 6, NULL, NULL, 1, NULL, 'Pult eladás'),
           (29004, 29003, 29003, 1, 2100, 16, 0, 1, '2026-12-09 08:05:00', '2026-12-09 08:05:00', 1, 1, 2100, 3200,
            1, 1, 3, NULL, NULL, 1, 2, NULL, 11, NULL, NULL, NULL),
           (29005, 29004, 29004, 1, 6900, 25, 0, 1, '2026-12-11 11:40:00', '2026-12-11 11:40:00', 1, 1, 6900, 9900,
            1, 1, 1, NULL, NULL, 2, 1, 2, NULL, NULL, NULL, 'Győrbe'),
           (29006, 29005, 29004, 1, 6900, 20, 0, 1, '2026-12-12 07:50:00', '2026-12-12 07:50:00', 1, 1, 6900, 9900,
            1, 1, 1, NULL, NULL, 2, 1, 2, NULL, NULL, NULL, 'Győrben átvéve');
INSERT INTO booking_head VALUES (29001, 'KV', 2026, 71, '2026-12-03 10:00:00');
INSERT INTO booking_items VALUES (29001, 29001, 29001, 1, 1, 39200), (29002, 29001, 29002, 1, 2, 14500);

INSERT INTO old_voucher (v_id, voucher_prefix, voucher_year, voucher_serial, voucher_date, movetype_id, site_id, cus_id,
                         voucher_number)
    VALUES (29101, 'BEV', 2019, 77, '2019-03-04 10:00:00', 2, 1, 3, 'BEV/2019/000077'),
           (29102, 'SZSZ', 2019, 140, '2019-05-20 15:00:00', 1, 1, 1, 'SZSZ/2019/000140');
INSERT INTO old_storemove (old_storemove_id, v_id, art_id, in_out_flag, move_date, quantity, certified_quantity,
                           storno_quantity, unit_multiplayer, certified_purchprice, storeprice, sellprice,
                           from_site, from_storetype_id, to_site, to_storetype_id, to_stock_id, from_stock_id, memo)
    VALUES (29101, 29101, 29002, 1, '2019-03-04 10:00:00', 20, 20, 0, 1, 1200, 1200, 2000, NULL, 6, 1, 1, 1, NULL, NULL),
           (29102, 29102, 29002, 2, '2019-05-20 15:00:00', 3, 3, 0, 1, 1200, 1200, 2000, 1, 1, NULL, 6, NULL, 1, NULL);
ALTER TABLE article ADD COLUMN ford_eurocode VARCHAR2(30);
