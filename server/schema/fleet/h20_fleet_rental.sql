-- The rental fleet's lends: assets (cars and accessories) in asset groups, the price lists
-- with their intervals and the prices of each asset group, the borrow types, the contract
-- and lend states, the periods in which an asset cannot be lent, and the lend's own price,
-- hand-over and return columns beside what the repair order already reads.
ALTER TABLE fa_asset ADD COLUMN asset_id INTEGER GENERATED ALWAYS AS (fa_asset_id) VIRTUAL;
ALTER TABLE fa_asset ADD COLUMN asset_kind_id INTEGER DEFAULT 0;
ALTER TABLE fa_asset ADD COLUMN asset_group_id INTEGER;
ALTER TABLE fa_asset ADD COLUMN memo VARCHAR2(2000);
ALTER TABLE fa_asset ADD COLUMN advance NUMBER(16,2);
ALTER TABLE fa_asset ADD COLUMN max_damage NUMBER(16,2);
ALTER TABLE fa_asset ADD COLUMN max_damage_percent NUMBER(5,2);
ALTER TABLE fa_asset ADD COLUMN projectguid VARCHAR2(40);
ALTER TABLE fa_asset ADD COLUMN deleted VARCHAR2(1);

ALTER TABLE fa_contract ADD COLUMN contract_usr INTEGER;
ALTER TABLE fa_contract ADD COLUMN contact_id INTEGER;
ALTER TABLE fa_contract ADD COLUMN contract_state_id INTEGER DEFAULT 1;
ALTER TABLE fa_contract ADD COLUMN bid_date DATE;
ALTER TABLE fa_contract ADD COLUMN contract_date DATE;
ALTER TABLE fa_contract ADD COLUMN contract_serial INTEGER;
ALTER TABLE fa_contract ADD COLUMN memo VARCHAR2(2000);
ALTER TABLE fa_contract ADD COLUMN memo_contract VARCHAR2(2000);
ALTER TABLE fa_contract ADD COLUMN site_id INTEGER;
ALTER TABLE fa_contract ADD COLUMN export_type INTEGER;
ALTER TABLE fa_contract ADD COLUMN other_costcover_id INTEGER;
ALTER TABLE fa_contract ADD COLUMN cus_approval VARCHAR2(100);
ALTER TABLE fa_contract ADD COLUMN driver_memo VARCHAR2(2000);
ALTER TABLE fa_contract ADD COLUMN deleted VARCHAR2(1);

ALTER TABLE fa_lend ADD COLUMN asset_id INTEGER GENERATED ALWAYS AS (fa_asset_id) VIRTUAL;
ALTER TABLE fa_lend ADD COLUMN lend_number VARCHAR2(30);
ALTER TABLE fa_lend ADD COLUMN asset_group_id INTEGER;
ALTER TABLE fa_lend ADD COLUMN real_asset_group_id INTEGER;
ALTER TABLE fa_lend ADD COLUMN price_list_id INTEGER;
ALTER TABLE fa_lend ADD COLUMN price_value_id INTEGER;
ALTER TABLE fa_lend ADD COLUMN driver_id INTEGER;
ALTER TABLE fa_lend ADD COLUMN advance NUMBER(16,2);
ALTER TABLE fa_lend ADD COLUMN discount NUMBER(7,3);
ALTER TABLE fa_lend ADD COLUMN discount_id INTEGER;
ALTER TABLE fa_lend ADD COLUMN place_in VARCHAR2(100);
ALTER TABLE fa_lend ADD COLUMN place_out VARCHAR2(100);
ALTER TABLE fa_lend ADD COLUMN fuel_pay VARCHAR2(1);
ALTER TABLE fa_lend ADD COLUMN fuel_pay_q NUMBER(10);
ALTER TABLE fa_lend ADD COLUMN fuel_pay_p NUMBER(16,2);
ALTER TABLE fa_lend ADD COLUMN upkm_pay VARCHAR2(1);
ALTER TABLE fa_lend ADD COLUMN upkm_pay_q NUMBER(10);
ALTER TABLE fa_lend ADD COLUMN upkm_pay_p NUMBER(16,2);
ALTER TABLE fa_lend ADD COLUMN uptime_pay VARCHAR2(1);
ALTER TABLE fa_lend ADD COLUMN uptime_pay_q NUMBER(12,4);
ALTER TABLE fa_lend ADD COLUMN uptime_pay_p NUMBER(16,2);
ALTER TABLE fa_lend ADD COLUMN start_date DATE;
ALTER TABLE fa_lend ADD COLUMN end_date DATE;
ALTER TABLE fa_lend ADD COLUMN expected_date DATE;
ALTER TABLE fa_lend ADD COLUMN in_site INTEGER;
ALTER TABLE fa_lend ADD COLUMN out_site INTEGER;
ALTER TABLE fa_lend ADD COLUMN in_usr_id INTEGER;
ALTER TABLE fa_lend ADD COLUMN out_usr_id INTEGER;
ALTER TABLE fa_lend ADD COLUMN price NUMBER(16,2);
ALTER TABLE fa_lend ADD COLUMN up_km_price NUMBER(16,2);
ALTER TABLE fa_lend ADD COLUMN penale NUMBER(16,2);
ALTER TABLE fa_lend ADD COLUMN contract_price_vat NUMBER(16,2);
ALTER TABLE fa_lend ADD COLUMN free_km NUMBER(10);
ALTER TABLE fa_lend ADD COLUMN counted_price NUMBER(16,2);
ALTER TABLE fa_lend ADD COLUMN counted_price_vat NUMBER(16,2);
ALTER TABLE fa_lend ADD COLUMN disc_price NUMBER(16,2);
ALTER TABLE fa_lend ADD COLUMN disc_price_vat NUMBER(16,2);
ALTER TABLE fa_lend ADD COLUMN price_unit_id INTEGER;
ALTER TABLE fa_lend ADD COLUMN projectguid VARCHAR2(40);
ALTER TABLE fa_lend ADD COLUMN memo_out VARCHAR2(1024);
ALTER TABLE fa_lend ADD COLUMN memo_in VARCHAR2(1024);
ALTER TABLE fa_lend ADD COLUMN no_pricelist VARCHAR2(1);
ALTER TABLE fa_lend ADD COLUMN tax_rate NUMBER(5,2);
ALTER TABLE fa_lend ADD COLUMN tax_id INTEGER;
ALTER TABLE fa_lend ADD COLUMN res_usr INTEGER;
ALTER TABLE fa_lend ADD COLUMN currency_id INTEGER;
ALTER TABLE fa_lend ADD COLUMN export_type INTEGER;
ALTER TABLE fa_lend ADD COLUMN other_costcover_id INTEGER;
ALTER TABLE fa_lend ADD COLUMN print_details VARCHAR2(1);
ALTER TABLE fa_lend ADD COLUMN deleted VARCHAR2(1);

ALTER TABLE fa_borrow_type ADD COLUMN wkf_not_empty VARCHAR2(1);
ALTER TABLE fa_borrow_type ADD COLUMN deleted VARCHAR2(1);

ALTER TABLE fa_lend_item ADD COLUMN price NUMBER(16,2);
ALTER TABLE fa_lend_item ADD COLUMN tax_value NUMBER(16,2);

CREATE TABLE fa_lend_state (
    lend_state_id INTEGER PRIMARY KEY
);
CREATE TABLE fa_contract_state (
    contract_state_id INTEGER PRIMARY KEY
);
CREATE TABLE fa_asset_kind (
    id INTEGER PRIMARY KEY
);
CREATE TABLE fa_asset_group (
    id       INTEGER PRIMARY KEY,
    orderstr VARCHAR2(20),
    deleted  VARCHAR2(1)
);
CREATE TABLE fa_asset_no_disposable (
    id        INTEGER PRIMARY KEY,
    asset_id  INTEGER NOT NULL,
    date_from DATE NOT NULL,
    date_to   DATE NOT NULL,
    name      VARCHAR2(50) NOT NULL,
    memo      VARCHAR2(2000)
);
CREATE TABLE fa_price_list (
    price_list_id INTEGER PRIMARY KEY,
    valid_from    DATE,
    valid_to      DATE,
    type          VARCHAR2(1),
    def           VARCHAR2(1),
    def_km_pay    VARCHAR2(1),
    def_fuel_pay  VARCHAR2(1),
    deleted       VARCHAR2(1)
);
-- An interval of a price list: a day price for a number of days, or a fixed price (unit 2).
CREATE TABLE fa_price_type (
    price_type_id INTEGER PRIMARY KEY,
    price_unit_id INTEGER NOT NULL,
    period_from   INTEGER,
    period_to     INTEGER,
    deleted       VARCHAR2(1)
);
CREATE TABLE fa_price (
    price_id      INTEGER PRIMARY KEY,
    price_list_id INTEGER NOT NULL,
    price_type_id INTEGER NOT NULL,
    deleted       VARCHAR2(1)
);
CREATE TABLE fa_price_value (
    price_value_id INTEGER PRIMARY KEY,
    price_id       INTEGER NOT NULL,
    asset_group_id INTEGER NOT NULL,
    price          NUMBER(16,2),
    free_km        NUMBER(10),
    up_km_price    NUMBER(16,2),
    penale         NUMBER(16,2),
    deleted        VARCHAR2(1)
);

INSERT INTO fa_lend_state VALUES (1), (2), (3), (4), (5), (6), (7), (8), (9), (10), (11);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('FA_LEND_STATE', 1, 1, 'Ajánlat'), ('FA_LEND_STATE', 1, 2, 'Foglalt'),
    ('FA_LEND_STATE', 1, 3, 'Szerződött, kiadásra vár'), ('FA_LEND_STATE', 1, 4, 'Kiadva'),
    ('FA_LEND_STATE', 1, 5, 'Visszavéve'), ('FA_LEND_STATE', 1, 6, 'Számlázás alatt'),
    ('FA_LEND_STATE', 1, 7, 'Belső bizonylat alatt'), ('FA_LEND_STATE', 1, 8, 'Munkalapon számlázva'),
    ('FA_LEND_STATE', 1, 9, 'Számlázva'), ('FA_LEND_STATE', 1, 10, 'Lezárva'),
    ('FA_LEND_STATE', 1, 11, 'Jóváírva, újraszámlázható');
INSERT INTO fa_contract_state VALUES (1), (2), (3), (4), (5);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('FA_CONTRACT_STATE', 1, 1, 'Ajánlat'), ('FA_CONTRACT_STATE', 1, 2, 'Aláírásra vár'),
    ('FA_CONTRACT_STATE', 1, 3, 'Aláírva'), ('FA_CONTRACT_STATE', 1, 4, 'Lezárva'),
    ('FA_CONTRACT_STATE', 1, 5, 'Sztornózva');
INSERT INTO fa_asset_kind VALUES (0), (1);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('FA_ASSET_KIND', 1, 0, 'Gépjármű'), ('FA_ASSET_KIND', 1, 1, 'Tartozék');
INSERT INTO fa_asset_group VALUES (35101, '01', NULL), (35102, '02', NULL), (35103, '03', NULL);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('FA_ASSET_GROUP', 1, 35101, 'Kisautó'), ('FA_ASSET_GROUP', 1, 35102, 'Középkategória'),
    ('FA_ASSET_GROUP', 1, 35103, 'Tartozékok');

UPDATE fa_borrow_type SET wkf_not_empty = 'y' WHERE borrow_type_id = 12001;
INSERT INTO fa_borrow_type (borrow_type_id, name, type, wkf_not_empty) VALUES
    (35101, 'Szerződéses bérlés', 'K', NULL), (35102, 'Rövid távú bérlés', 'E', NULL);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('FA_BORROW_TYPE', 1, 12001, 'Csereautó szervizhez'), ('FA_BORROW_TYPE', 1, 35101, 'Szerződéses bérlés'),
    ('FA_BORROW_TYPE', 1, 35102, 'Rövid távú bérlés');

-- One price list for every kind of lend: day prices by the number of days and a fixed price.
INSERT INTO fa_price_list VALUES (35101, '2020-01-01 00:00:00', NULL, 'A', 'y', 'y', 'y', NULL);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('FA_PRICE_LIST', 1, 35101, 'Alap bérleti árlista');
INSERT INTO fa_price_type VALUES (35101, 1, 1, 3, NULL), (35102, 1, 4, 30, NULL), (35103, 2, NULL, NULL, NULL);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('FA_PRICE_TYPE', 1, 35101, '1-3 nap'), ('FA_PRICE_TYPE', 1, 35102, '4-30 nap'),
    ('FA_PRICE_TYPE', 1, 35103, 'Hétvégi fix díj'),
    ('FA_PRICE_UNIT', 1, 1, 'Napi díj'), ('FA_PRICE_UNIT', 1, 2, 'Fix díj');
INSERT INTO fa_price VALUES (35101, 35101, 35101, NULL), (35102, 35101, 35102, NULL), (35103, 35101, 35103, NULL);
INSERT INTO fa_price_value VALUES
    (35101, 35101, 35101, 12000, 200, 60, 3000, NULL),
    (35102, 35102, 35101, 10000, 200, 60, 3000, NULL),
    (35103, 35103, 35101, 25000, 500, 60, 3000, NULL),
    (35104, 35101, 35102, 16000, 250, 80, 4000, NULL),
    (35105, 35102, 35102, 13500, 250, 80, 4000, NULL),
    (35106, 35103, 35102, 32000, 600, 80, 4000, NULL),
    (35107, 35101, 35103, 2000, 0, 0, 0, NULL),
    (35108, 35102, 35103, 1500, 0, 0, 0, NULL);

-- The demo fleet: the Focus already on the books, two more cars and a child seat.
UPDATE car SET fuel_id = 1, fuel_tank_capacity = 52, fuel_consumption_combined = 5.8, service_time = 20000,
       service_time_year = 1, odometer_reading = 13215, car_valid = '2028-05-31 00:00:00'
 WHERE car_id = 28;
INSERT INTO car (car_id, ref_id, car_guid, lic_plate_num, vin_number, brand_id, modell, cartype_desc, product_date,
                 stock_type, fajta, fuel_id, fuel_tank_capacity, fuel_consumption_combined, service_time,
                 service_time_year, odometer_reading, car_valid)
VALUES (35101, 35101, '7E1C0A52-0000-4000-8000-000000035101', 'BRL-201', 'VF1RJA00768123401', 1, 'Fiesta',
        'FORD Fiesta Titanium', '2023', -1, 0, 1, 42, 5.1, 15000, 1, 28450, '2029-03-31 00:00:00'),
       (35102, 35102, '7E1C0A52-0000-4000-8000-000000035102', 'BRL-202', 'WF0AXXWPMAK512302', 1, 'Kuga',
        'FORD Kuga ST-Line', '2024', -1, 0, 2, 54, 6.2, 20000, 1, 9870, '2030-01-31 00:00:00');
UPDATE fa_asset SET asset_kind_id = 0, asset_group_id = 35102, advance = 100000, max_damage = 150000,
       max_damage_percent = 10
 WHERE fa_asset_id = 1;
INSERT INTO fa_asset (fa_asset_id, car_guid, own_order_number, site_id, name, asset_kind_id, asset_group_id,
                      advance, max_damage, max_damage_percent)
VALUES (35101, '7E1C0A52-0000-4000-8000-000000035101', 'BER-0005', 1, 'Ford Fiesta Titanium BRL-201', 0, 35101,
        80000, 120000, 10),
       (35102, '7E1C0A52-0000-4000-8000-000000035102', 'BER-0006', 1, 'Ford Kuga ST-Line BRL-202', 0, 35102,
        120000, 200000, 10),
       (35103, NULL, 'BER-0007', 1, 'Gyerekülés (Britax Römer)', 1, 35103, 10000, 30000, 100);
INSERT INTO fa_asset_no_disposable VALUES
    (35101, 35102, '2027-01-11 00:00:00', '2027-01-13 23:59:00', 'Gumicsere és átvizsgálás', 'Szerviz Győrben');

-- The signed contract of the fleet customer with its returned lend, and a reservation.
UPDATE fa_contract SET borrow_type_id = 35101, contract_state_id = 3, contract_date = '2026-12-01 09:00:00',
       bid_date = '2026-11-28 10:00:00', site_id = 1, export_type = 1, contract_usr = 1,
       memo_contract = 'Havi flottakeret terhére', cus_approval = 'Dunakanyar Flotta Kft. jóváhagyta'
 WHERE contract_id = 9701;
UPDATE fa_lend SET lend_number = 'BSZ-2026/0012/1', lend_state_id = 5, asset_group_id = 35102,
       real_asset_group_id = 35102, price_list_id = 35101, price_value_id = 35104, price_unit_id = 1,
       start_date = '2026-12-02 08:30:00', end_date = '2026-12-05 17:00:00', expected_date = '2026-12-05 17:00:00',
       contract_days = 4, price = 16000, free_km = 250, up_km_price = 80, penale = 4000,
       counted_price = 64000, counted_price_vat = 17280, contract_price = 64000, contract_price_vat = 17280,
       disc_price = 64000, disc_price_vat = 17280, discount = 0, tax_id = 1, tax_rate = 27, currency_id = 1,
       export_type = 1, out_site = 1, in_site = 1, out_usr_id = 1, in_usr_id = 1, driver_id = 2,
       place_out = 'Budapest, telephely', place_in = 'Budapest, telephely'
 WHERE lend_id = 9701;
INSERT INTO fa_contract (contract_id, contract_number, cus_id, borrow_type_id, contract_state_id, bid_date, site_id,
                         export_type, contract_usr, memo)
VALUES (35101, 'BSZ-2026/0035', 101, 35102, 1, '2026-12-18 11:00:00', 1, 1, 1, 'Hétvégi bérlés, telefonon egyeztetve');
INSERT INTO fa_lend (lend_id, contract_id, fa_asset_id, lend_state_id, asset_group_id, real_asset_group_id,
                     price_list_id, price_value_id, price_unit_id, start_date, end_date, expected_date, contract_days,
                     price, free_km, up_km_price, penale, counted_price, counted_price_vat, contract_price,
                     contract_price_vat, disc_price, disc_price_vat, discount, tax_id, tax_rate, currency_id,
                     export_type, out_site, in_site, driver_id, res_usr, fuel_pay, upkm_pay)
VALUES (35101, 35101, 35101, 2, 35101, 35101, 35101, 35101, 1, '2027-01-08 09:00:00', '2027-01-10 18:00:00',
        '2027-01-10 18:00:00', 3, 12000, 200, 60, 3000, 36000, 9720, 36000, 9720, 36000, 9720, 0, 1, 27, 1, 1, 1, 1,
        101, 1, 'y', 'y');

-- Rental settings: the tax code of the rental booking code, the service lends' asset group,
-- the tolerated lateness of a return (1 hour 30 minutes) and the contract prefix.
UPDATE inv_booking_codes SET def_tax_id = 1 WHERE book_id = 9803 AND def_tax_id IS NULL;
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (35101, 100, 'rent_def_service_group', 'N', NULL, 35101, NULL, 'Szervizes kölcsönzés alapértelmezett eszközcsoportja'),
    (35102, 100, 'rent_allowed_difference', 'N', NULL, 1.30, NULL, 'Visszavétel megengedett késése (óra.perc)'),
    (35103, 100, 'rent_contract_prefix', 'S', NULL, NULL, 'RENTSZER', 'Kölcsönzési szerződés előtagja'),
    (35104, 100, 'rent_def_fuel_pay', 'F', 'y', NULL, NULL, 'Üzemanyag elszámolása alapértelmezésben'),
    (35105, 100, 'rent_def_km_pay', 'F', 'y', NULL, NULL, 'Túlfutott km elszámolása alapértelmezésben');
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('rent_jour_reserve_del_onlyown', 'Saját foglalás törlése');
INSERT OR IGNORE INTO zsm_function_functiongroup VALUES
    ('2b7e1a40-0000-4000-8000-000000001250', 'rent_jour_reserve_del_onlyown');
