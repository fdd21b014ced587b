-- The search by order number: the order columns it shows and filters on, the rental
-- fleet's fixed assets, new-vehicle bids and options, and the function that tells
-- whether an incoming invoice names an order. Demo: the new Kuga with its factory
-- order number, colour and a bid, the used Ceed reserved, and a rental Focus.
ALTER TABLE vehicle_order ADD COLUMN customer_status INTEGER;
ALTER TABLE vehicle_order ADD COLUMN factory_order_number VARCHAR2(30);
ALTER TABLE vehicle_order ADD COLUMN orbitnumber VARCHAR2(30);
ALTER TABLE vehicle_order ADD COLUMN gate_release_date DATE;
ALTER TABLE vehicle_order ADD COLUMN stock_elimination_indicator VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN transfered_to_other_dealer VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN importer_indicator VARCHAR2(30);

CREATE TABLE fa_asset (
    fa_asset_id      INTEGER PRIMARY KEY,
    car_guid         VARCHAR2(40),
    own_order_number VARCHAR2(30),
    site_id          INTEGER
);
CREATE TABLE ncar_bid (
    bid_id           INTEGER PRIMARY KEY,
    bid_number       VARCHAR2(30),
    own_order_number VARCHAR2(30)
);
CREATE TABLE ncar_options_price (
    options_price_id INTEGER PRIMARY KEY,
    basic_data_id    INTEGER,
    options_type     VARCHAR2(1),
    options_name     VARCHAR2(100)
);

UPDATE vehicle_order SET customer_status = 0, factory_order_number = 'FOA1234567', orbitnumber = 'ORB-77812',
       gate_release_date = '2024-11-20 00:00:00'
 WHERE vehicle_order_id = 1;
UPDATE vehicle_order SET customer_status = 1 WHERE vehicle_order_id = 2;

INSERT INTO ncar_options_price VALUES (1, 3, 'C', 'Fehér');
INSERT INTO ncar_bid VALUES (1, 'AJ-2025-0011', 'UJ-2024-0117');

INSERT INTO car (car_id, ref_id, car_guid, lic_plate_num, vin_number, brand_id, modell, cartype_desc, product_date,
                 stock_type, fajta)
VALUES (28, 28, '7E1C0A52-0000-4000-8000-000000000028', 'BRL-104', 'WF0DXXGCBD7654321', 1, 'Focus',
        'FORD Focus Trend', '2022', -1, 0);
INSERT INTO fa_asset VALUES (1, '7E1C0A52-0000-4000-8000-000000000028', 'BER-0004', 1);
