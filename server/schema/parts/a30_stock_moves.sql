-- Stock vouchers and their moves as every stock window reads them. A voucher carries
-- its number (prefix, year, serial), its move type and dates, the storno links both
-- ways (vou_st_id: the voucher that reverses this one; vou_std_id: the voucher this one
-- reverses), the repair order it belongs to and its excise state. A move takes a
-- quantity of an article from a place to a place; each side is a site, a place type
-- (1 to 5 own places, 6 to 8 foreign ones) and the place's id, given also by its kind
-- (a store, a worker or a customer). Moves and vouchers moved to the archive keep their
-- own tables.

ALTER TABLE voucher ADD COLUMN prefix_id INTEGER;
ALTER TABLE voucher ADD COLUMN in_out_flag INTEGER;
ALTER TABLE voucher ADD COLUMN record_date DATE;
ALTER TABLE voucher ADD COLUMN other_site_id INTEGER;
ALTER TABLE voucher ADD COLUMN memo VARCHAR2(2000);
ALTER TABLE voucher ADD COLUMN supply_voucher_number VARCHAR2(25);
ALTER TABLE voucher ADD COLUMN wkf_id INTEGER;
ALTER TABLE voucher ADD COLUMN car_km INTEGER;
ALTER TABLE voucher ADD COLUMN vou_st_id INTEGER;
ALTER TABLE voucher ADD COLUMN vou_std_id INTEGER;
ALTER TABLE voucher ADD COLUMN excise_voucher INTEGER;
ALTER TABLE voucher ADD COLUMN intvoucher_id INTEGER;
ALTER TABLE voucher ADD COLUMN shipment_id INTEGER;
ALTER TABLE voucher ADD COLUMN certified VARCHAR2(1);
ALTER TABLE voucher ADD COLUMN print_count INTEGER;
ALTER TABLE voucher ADD COLUMN form_id INTEGER;
ALTER TABLE voucher ADD COLUMN currency_id INTEGER;
ALTER TABLE voucher ADD COLUMN rate NUMBER(14,6);
ALTER TABLE voucher ADD COLUMN cus_ver INTEGER;
CREATE INDEX voucher_number ON voucher (voucher_prefix, voucher_year, voucher_serial);

ALTER TABLE storemove ADD COLUMN item_no INTEGER;
ALTER TABLE storemove ADD COLUMN move_date DATE;
ALTER TABLE storemove ADD COLUMN record_create_date DATE;
ALTER TABLE storemove ADD COLUMN certified_quantity NUMBER(14,4);
ALTER TABLE storemove ADD COLUMN unit_multiplayer NUMBER(14,4);
ALTER TABLE storemove ADD COLUMN art_unit_id INTEGER;
ALTER TABLE storemove ADD COLUMN storeprice NUMBER(16,4);
ALTER TABLE storemove ADD COLUMN sellprice NUMBER(16,4);
ALTER TABLE storemove ADD COLUMN price_valid VARCHAR2(1);
ALTER TABLE storemove ADD COLUMN from_site INTEGER;
ALTER TABLE storemove ADD COLUMN from_storetype_id INTEGER;
ALTER TABLE storemove ADD COLUMN from_id INTEGER;
ALTER TABLE storemove ADD COLUMN from_stock_id INTEGER;
ALTER TABLE storemove ADD COLUMN from_cus_link_id INTEGER;
ALTER TABLE storemove ADD COLUMN from_cus_id INTEGER;
ALTER TABLE storemove ADD COLUMN to_site INTEGER;
ALTER TABLE storemove ADD COLUMN to_storetype_id INTEGER;
ALTER TABLE storemove ADD COLUMN to_id INTEGER;
ALTER TABLE storemove ADD COLUMN to_stock_id INTEGER;
ALTER TABLE storemove ADD COLUMN to_cus_link_id INTEGER;
ALTER TABLE storemove ADD COLUMN to_cus_id INTEGER;
ALTER TABLE storemove ADD COLUMN costcover_id INTEGER;
ALTER TABLE storemove ADD COLUMN book_id INTEGER;
ALTER TABLE storemove ADD COLUMN brand_id INTEGER;
ALTER TABLE storemove ADD COLUMN buyer_order_id INTEGER;
ALTER TABLE storemove ADD COLUMN supplier_order_id INTEGER;
ALTER TABLE storemove ADD COLUMN sup_order INTEGER;
ALTER TABLE storemove ADD COLUMN original_id INTEGER;
ALTER TABLE storemove ADD COLUMN booked VARCHAR2(1);
ALTER TABLE storemove ADD COLUMN memo VARCHAR2(2000);
ALTER TABLE storemove ADD COLUMN projectguid VARCHAR2(40);
ALTER TABLE storemove ADD COLUMN shipment_note_num VARCHAR2(40);
ALTER TABLE storemove ADD COLUMN order_reference_num VARCHAR2(40);
ALTER TABLE storemove ADD COLUMN supplier_invoice_number VARCHAR2(40);
ALTER TABLE storemove ADD COLUMN billing_data_id INTEGER;
ALTER TABLE storemove ADD COLUMN invitem_id INTEGER;
ALTER TABLE storemove ADD COLUMN witem_id INTEGER;
ALTER TABLE storemove ADD COLUMN temp_item_id INTEGER;
CREATE INDEX storemove_voucher ON storemove (voucher_id);
CREATE INDEX storemove_article ON storemove (art_id, move_date);

-- The move types under the name the stock windows read.
CREATE VIEW movetypes AS SELECT movetype_id, in_out, description FROM movetype;

-- Text lines of a stock voucher.
CREATE TABLE storemove_memo (
    storemove_memo_id INTEGER PRIMARY KEY,
    voucher_id        INTEGER NOT NULL,
    item_no           INTEGER,
    memo              VARCHAR2(2000)
);
CREATE INDEX storemove_memo_voucher ON storemove_memo (voucher_id);

-- The archive: vouchers and moves of closed years. An archived move names its voucher
-- (v_id) and its direction (in_out_flag 1 into stock, anything else out of it).
CREATE TABLE old_voucher (
    v_id           INTEGER PRIMARY KEY,
    voucher_prefix VARCHAR2(10),
    voucher_year   INTEGER,
    voucher_serial INTEGER,
    voucher_date   DATE,
    movetype_id    INTEGER,
    site_id        INTEGER,
    cus_id         INTEGER,
    memo           VARCHAR2(2000)
);
CREATE TABLE old_storemove (
    old_storemove_id     INTEGER PRIMARY KEY,
    v_id                 INTEGER NOT NULL,
    art_id               INTEGER NOT NULL,
    in_out_flag          INTEGER,
    move_date            DATE,
    quantity             NUMBER(14,4),
    certified_quantity   NUMBER(14,4),
    storno_quantity      NUMBER(14,4),
    unit_multiplayer     NUMBER(14,4),
    art_unit_id          INTEGER,
    certified_purchprice NUMBER(16,4),
    storeprice           NUMBER(16,4),
    sellprice            NUMBER(16,4),
    from_site            INTEGER,
    from_storetype_id    INTEGER,
    from_stock_id        INTEGER,
    from_cus_link_id     INTEGER,
    from_cus_id          INTEGER,
    to_site              INTEGER,
    to_storetype_id      INTEGER,
    to_stock_id          INTEGER,
    to_cus_link_id       INTEGER,
    to_cus_id            INTEGER,
    memo                 VARCHAR2(2000)
);
CREATE INDEX old_storemove_article ON old_storemove (art_id, move_date);
