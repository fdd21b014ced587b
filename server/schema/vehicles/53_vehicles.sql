-- The vehicle register: every column of a vehicle's record, its insurance and orders,
-- the documents that keep a vehicle from being deleted, and the basic types (models,
-- model years, equipment types, gearboxes, designs, drives, engine types, fuels) with
-- the type range that combines them.

ALTER TABLE car ADD COLUMN car_guid VARCHAR2(40);
ALTER TABLE car ADD COLUMN fin VARCHAR2(30);
ALTER TABLE car ADD COLUMN contact_cus_id INTEGER;
ALTER TABLE car ADD COLUMN modell VARCHAR2(60);
ALTER TABLE car ADD COLUMN felszereltseg VARCHAR2(255);
ALTER TABLE car ADD COLUMN kivitel VARCHAR2(255);
ALTER TABLE car ADD COLUMN motor_type VARCHAR2(255);
ALTER TABLE car ADD COLUMN gear VARCHAR2(40);
ALTER TABLE car ADD COLUMN transmission_type VARCHAR2(1);
ALTER TABLE car ADD COLUMN drive VARCHAR2(40);
ALTER TABLE car ADD COLUMN colour VARCHAR2(40);
ALTER TABLE car ADD COLUMN colour_id INTEGER;
ALTER TABLE car ADD COLUMN fajta INTEGER;
ALTER TABLE car ADD COLUMN stock_type INTEGER;
ALTER TABLE car ADD COLUMN product_date VARCHAR2(7);
ALTER TABLE car ADD COLUMN first_install_date DATE;
ALTER TABLE car ADD COLUMN orig_first_install_date DATE;
ALTER TABLE car ADD COLUMN car_valid DATE;
ALTER TABLE car ADD COLUMN green_valid DATE;
ALTER TABLE car ADD COLUMN tolls_date DATE;
ALTER TABLE car ADD COLUMN next_revision_date DATE;
ALTER TABLE car ADD COLUMN guarantee_validity_date DATE;
ALTER TABLE car ADD COLUMN extra_gar_date DATE;
ALTER TABLE car ADD COLUMN assistance_date DATE;
ALTER TABLE car ADD COLUMN corrosion_guarantee_date DATE;
ALTER TABLE car ADD COLUMN sale_date DATE;
ALTER TABLE car ADD COLUMN record_create_date DATE;
ALTER TABLE car ADD COLUMN record_create_user_name VARCHAR2(60);
ALTER TABLE car ADD COLUMN record_create_site_code VARCHAR2(10);
ALTER TABLE car ADD COLUMN record_modify_date DATE;
ALTER TABLE car ADD COLUMN record_modify_user_name VARCHAR2(60);
ALTER TABLE car ADD COLUMN record_modify_site_code VARCHAR2(10);
ALTER TABLE car ADD COLUMN service_time INTEGER;
ALTER TABLE car ADD COLUMN service_time_year INTEGER;
ALTER TABLE car ADD COLUMN avarage_usage INTEGER;
ALTER TABLE car ADD COLUMN odometer_reading NUMBER;
ALTER TABLE car ADD COLUMN odometer_reading_qualifier VARCHAR2(10);
ALTER TABLE car ADD COLUMN org_number VARCHAR2(30);
ALTER TABLE car ADD COLUMN return_tax VARCHAR2(1);
ALTER TABLE car ADD COLUMN vehicle_licence_number VARCHAR2(30);
ALTER TABLE car ADD COLUMN vehicle_registration_card_num VARCHAR2(30);
ALTER TABLE car ADD COLUMN eurotax_code VARCHAR2(30);
ALTER TABLE car ADD COLUMN green_card_number VARCHAR2(30);
ALTER TABLE car ADD COLUMN number_of_passengers NUMBER;
ALTER TABLE car ADD COLUMN number_of_owners NUMBER;
ALTER TABLE car ADD COLUMN number_of_seats NUMBER;
ALTER TABLE car ADD COLUMN number_of_doors NUMBER;
ALTER TABLE car ADD COLUMN number_of_standing_place NUMBER;
ALTER TABLE car ADD COLUMN engine_cylinder_capacity NUMBER;
ALTER TABLE car ADD COLUMN engine_power_kw NUMBER;
ALTER TABLE car ADD COLUMN engine_power_ps NUMBER;
ALTER TABLE car ADD COLUMN engine_torque NUMBER;
ALTER TABLE car ADD COLUMN mass NUMBER;
ALTER TABLE car ADD COLUMN mass_total NUMBER;
ALTER TABLE car ADD COLUMN gross_train_mass NUMBER;
ALTER TABLE car ADD COLUMN max_towable_mass_braked NUMBER;
ALTER TABLE car ADD COLUMN max_towable_mass_unbraked NUMBER;
ALTER TABLE car ADD COLUMN max_towable_mass_without_brk NUMBER;
ALTER TABLE car ADD COLUMN max_towable_mass_overrun_brk NUMBER;
ALTER TABLE car ADD COLUMN max_towable_mass_through_brk NUMBER;
ALTER TABLE car ADD COLUMN wheel_load NUMBER;
ALTER TABLE car ADD COLUMN fuel_id INTEGER;
ALTER TABLE car ADD COLUMN exhaust_emission_standard VARCHAR2(30);
ALTER TABLE car ADD COLUMN environment_rate VARCHAR2(30);
ALTER TABLE car ADD COLUMN veteran_edition VARCHAR2(1);
ALTER TABLE car ADD COLUMN limited_edition VARCHAR2(1);
ALTER TABLE car ADD COLUMN overall_length_with_towbar NUMBER;
ALTER TABLE car ADD COLUMN overall_length_without_towbar NUMBER;
ALTER TABLE car ADD COLUMN overall_width_with_mirrors NUMBER;
ALTER TABLE car ADD COLUMN overall_width_without_mirrors NUMBER;
ALTER TABLE car ADD COLUMN overall_height_with_roofrack NUMBER;
ALTER TABLE car ADD COLUMN overall_height_wout_roofrack NUMBER;
ALTER TABLE car ADD COLUMN luggage_capacity_base NUMBER;
ALTER TABLE car ADD COLUMN luggage_capacity_2_seat_mode NUMBER;
ALTER TABLE car ADD COLUMN fuel_consumption_city NUMBER;
ALTER TABLE car ADD COLUMN fuel_consumption_highway NUMBER;
ALTER TABLE car ADD COLUMN fuel_consumption_combined NUMBER;
ALTER TABLE car ADD COLUMN turning_circle NUMBER;
ALTER TABLE car ADD COLUMN wheelbase NUMBER;
ALTER TABLE car ADD COLUMN hand_of_drive VARCHAR2(3);
ALTER TABLE car ADD COLUMN max_speed NUMBER;
ALTER TABLE car ADD COLUMN co2_emission NUMBER;
ALTER TABLE car ADD COLUMN fuel_tank_capacity NUMBER;
ALTER TABLE car ADD COLUMN high_voltage VARCHAR2(1);
ALTER TABLE car ADD COLUMN wltp_fe_overall NUMBER;
ALTER TABLE car ADD COLUMN wltp_fe_low NUMBER;
ALTER TABLE car ADD COLUMN wltp_fe_medium NUMBER;
ALTER TABLE car ADD COLUMN wltp_fe_high NUMBER;
ALTER TABLE car ADD COLUMN wltp_fe_extra_high NUMBER;
ALTER TABLE car ADD COLUMN wltp_co2_overall NUMBER;
ALTER TABLE car ADD COLUMN wltp_co2_low NUMBER;
ALTER TABLE car ADD COLUMN wltp_co2_medium NUMBER;
ALTER TABLE car ADD COLUMN wltp_co2_high NUMBER;
ALTER TABLE car ADD COLUMN wltp_co2_extra_high NUMBER;
ALTER TABLE car ADD COLUMN nedc_co2_combined NUMBER;
ALTER TABLE car ADD COLUMN nedc_co2_urban NUMBER;
ALTER TABLE car ADD COLUMN nedc_co2_extra_urban NUMBER;
ALTER TABLE car ADD COLUMN co2_source VARCHAR2(1);
ALTER TABLE car ADD COLUMN radio_number VARCHAR2(30);
ALTER TABLE car ADD COLUMN key_number VARCHAR2(30);
ALTER TABLE car ADD COLUMN card_number VARCHAR2(30);
ALTER TABLE car ADD COLUMN wheel_matrix_number VARCHAR2(30);
ALTER TABLE car ADD COLUMN car_memo VARCHAR2(2000);
ALTER TABLE car ADD COLUMN service_invoice_memo VARCHAR2(2000);
ALTER TABLE car ADD COLUMN next_revision_name VARCHAR2(100);
ALTER TABLE car ADD COLUMN next_revision_memo VARCHAR2(2000);
CREATE INDEX car_lic_plate_num_idx ON car (lic_plate_num);
CREATE INDEX car_vin_number_idx ON car (vin_number);
CREATE INDEX car_ref_id_idx ON car (ref_id);
CREATE INDEX car_guid_idx ON car (car_guid);
INSERT INTO qiro_sequences (name, value) VALUES ('CAR_SEQ', 1000);

-- The demo vehicles: the rows of 36_vehicles get their GUIDs and register data.
UPDATE car SET car_guid = '7E1C0A52-0000-4000-8000-000000000001', modell = 'Focus', product_date = '2008',
    record_create_date = '2019-03-12 00:00:00', record_create_user_name = 'admin', record_create_site_code = '001'
    WHERE ref_id = 1;
UPDATE car SET car_guid = '7E1C0A52-0000-4000-8000-000000000002', modell = 'Ceed', product_date = '2018.5',
    fuel_id = 2 WHERE car_id = 2;
UPDATE car SET car_guid = '7E1C0A52-0000-4000-8000-000000000004' WHERE car_id = 4;
UPDATE car SET car_guid = '7E1C0A52-0000-4000-8000-000000000005', product_date = '2015' WHERE car_id = 5;
-- A Ford Focus with two versions: the first (an old version) was invoiced.
INSERT INTO car (car_id, ref_id, car_guid, lic_plate_num, vin_number, brand_id, modell, felszereltseg, kivitel,
                 motor_type, cartype_desc, motor_serial, owner, payer, product_date, first_install_date, car_valid,
                 odometer_reading, fuel_id, colour, service_time, service_time_year, hand_of_drive, stock_type,
                 deleted, record_modify_date, record_modify_user_name, record_modify_site_code)
VALUES (20, 20, '7E1C0A52-0000-4000-8000-000000000020', 'NFR-310', 'WF0DXXGCBD1234567', 1, 'Focus', 'Trend', '5 ajtós',
        '1.6 Duratec', 'FORD Focus Trend 5 ajtós', 'BD1234567', 1, 1, '2013.3', '2013-04-15 00:00:00',
        '2025-04-15 00:00:00', 98000, 1, 'Kék', 20000, 1, 'LHD', 0, 'Y', '2022-05-02 00:00:00', 'kissa', '001');
INSERT INTO car (car_id, ref_id, car_guid, lic_plate_num, vin_number, brand_id, modell, felszereltseg, kivitel,
                 motor_type, cartype_desc, motor_serial, owner, payer, contact_cus_id, product_date,
                 first_install_date, car_valid, odometer_reading, fuel_id, colour, service_time, service_time_year,
                 hand_of_drive, stock_type, car_memo, record_modify_date, record_modify_user_name,
                 record_modify_site_code)
VALUES (21, 20, '7E1C0A52-0000-4000-8000-000000000020', 'NFR-311', 'WF0DXXGCBD1234567', 1, 'Focus', 'Trend', '5 ajtós',
        '1.6 Duratec', 'FORD Focus Trend 5 ajtós', 'BD1234567', 6, 6, 1, '2013.3', '2013-04-15 00:00:00',
        '2027-04-15 00:00:00', 121500, 1, 'Kék', 20000, 1, 'LHD', 0, 'Új rendszám 2024-ben.',
        '2024-06-11 00:00:00', 'kissa', '001');
-- A Kuga of the fleet, a Kia Ceed and a stock vehicle without plate.
INSERT INTO car (car_id, ref_id, car_guid, lic_plate_num, vin_number, brand_id, modell, cartype_desc, owner, payer,
                 product_date, first_install_date, car_valid, odometer_reading, fuel_id, stock_type, fajta)
VALUES (22, 22, '7E1C0A52-0000-4000-8000-000000000022', 'AAKK-452', 'WF0AXXWPMAKA12345', 1, 'Kuga',
        'FORD Kuga Titanium', 2, 2, '2021.9', '2021-10-01 00:00:00', '2025-10-01 00:00:00', 45200, 2, 0, 0);
INSERT INTO car (car_id, ref_id, car_guid, lic_plate_num, vin_number, brand_id, modell, cartype_desc, owner, payer,
                 product_date, first_install_date, odometer_reading, fuel_id, stock_type, fajta)
VALUES (23, 23, '7E1C0A52-0000-4000-8000-000000000023', 'PLM-908', 'U5YHN516AHL012345', 2, 'Ceed', 'KIA Ceed',
        6, 6, '2017', '2017-05-20 00:00:00', 88000, 1, 0, 0);
INSERT INTO car (car_id, ref_id, car_guid, lic_plate_num, vin_number, brand_id, modell, cartype_desc, product_date,
                 stock_type, fajta)
VALUES (24, 24, '7E1C0A52-0000-4000-8000-000000000024', NULL, 'WF0AXXWPMARB54321', 1, 'Kuga', 'FORD Kuga ST-Line',
        '2024.11', 7, 0);
-- A foreign make's car.
INSERT INTO car (car_id, ref_id, car_guid, lic_plate_num, vin_number, brand_id, modell, cartype_desc, owner, payer,
                 product_date, stock_type)
VALUES (25, 25, '7E1C0A52-0000-4000-8000-000000000025', 'MZD-625', 'JMZKF6W1A00123456', 3, 'CX-5', 'MAZDA CX-5',
        5, 5, '2019', 0);

-- The vehicle's insurance, one row per vehicle.
CREATE TABLE car_insurance (
    car_guid           VARCHAR2(40) PRIMARY KEY,
    casco_ins          INTEGER,
    self_casco         VARCHAR2(1),
    casco_number       VARCHAR2(40),
    franchise          NUMBER,
    min_part           NUMBER,
    third_party_ins    INTEGER,
    self_third_party   VARCHAR2(1),
    third_party_number VARCHAR2(40)
);
INSERT INTO car_insurance VALUES ('7E1C0A52-0000-4000-8000-000000000020', 5, NULL, 'CAS-2024-0815', 100000, 10, 5,
                                  NULL, 'KGFB-778812');

-- New and used vehicle orders: their own order numbers identify stock vehicles.
CREATE TABLE vehicle_order (
    vehicle_order_id INTEGER PRIMARY KEY,
    car_guid         VARCHAR2(40),
    basic_data_id    INTEGER,
    own_order_number VARCHAR2(30),
    new_used_flag    VARCHAR2(10),
    brand_id         INTEGER,
    site_id          INTEGER,
    customer_id      INTEGER
);
INSERT INTO vehicle_order VALUES (1, '7E1C0A52-0000-4000-8000-000000000024', 3, 'UJ-2024-0117', 'new', 1, 1, NULL);
INSERT INTO vehicle_order VALUES (2, '7E1C0A52-0000-4000-8000-000000000023', NULL, 'HV-2023-0042', 'used', 2, 1, 6);

-- Documents that refer to a vehicle row (invoices name theirs on the head): internal
-- vouchers and repair orders.
CREATE TABLE internal_voucher_item (
    item_id INTEGER PRIMARY KEY,
    car_id  INTEGER
);
CREATE TABLE workform (
    wkf_id     INTEGER PRIMARY KEY,
    car_id     INTEGER,
    visit_date DATE
);
INSERT INTO workform VALUES (1, 21, '2024-06-11 00:00:00');
INSERT INTO workform VALUES (2, 22, '2025-02-03 00:00:00');

-- Iveco chassis numbers and their car types.
CREATE TABLE iveco_vin (
    telaio     VARCHAR2(7) PRIMARY KEY,
    cartype_id INTEGER
);

-- Stock types of vehicles (names per language in params_name).
CREATE TABLE stock_types (
    stock_type_id   INTEGER PRIMARY KEY,
    stock_type_code INTEGER NOT NULL,
    name            VARCHAR2(60) NOT NULL,
    deleted         VARCHAR2(1)
);
INSERT INTO stock_types VALUES (1, 0, 'Ügyfél jármű', NULL);
INSERT INTO stock_types VALUES (2, 1, 'Új jármű készlet', NULL);
INSERT INTO stock_types VALUES (3, 7, 'Bemutató jármű', NULL);
INSERT INTO stock_types VALUES (4, 4, 'Tesztautó', NULL);
INSERT INTO stock_types VALUES (5, -1, 'Archivált', NULL);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('STOCK_TYPES', 1, 1, 'Ügyfél jármű'), ('STOCK_TYPES', 1, 2, 'Új jármű készlet'),
    ('STOCK_TYPES', 1, 3, 'Bemutató jármű'), ('STOCK_TYPES', 1, 4, 'Tesztautó'), ('STOCK_TYPES', 1, 5, 'Archivált'),
    ('STOCK_TYPES', 2, 1, 'Customer vehicle'), ('STOCK_TYPES', 2, 2, 'New vehicle stock'),
    ('STOCK_TYPES', 2, 3, 'Demonstrator'), ('STOCK_TYPES', 2, 4, 'Test car'), ('STOCK_TYPES', 2, 5, 'Archived');


-- The basic types.
ALTER TABLE ncar_model ADD COLUMN memo VARCHAR2(2000);
ALTER TABLE ncar_model ADD COLUMN from_service VARCHAR2(1);
ALTER TABLE ncar_model ADD COLUMN stat_sorszam INTEGER;
ALTER TABLE ncar_model ADD COLUMN fajta VARCHAR2(10);
ALTER TABLE ncar_model ADD COLUMN arres_lent NUMBER;
ALTER TABLE ncar_model ADD COLUMN arres_fent NUMBER;
ALTER TABLE ncar_model ADD COLUMN bmi_model_category VARCHAR2(10);
UPDATE ncar_model SET fajta = '0', stat_sorszam = model_id;
INSERT INTO ncar_model (model_id, brand_id, model, deleted, fajta, from_service) VALUES (5, 1, 'Transit', NULL, '1', NULL);
INSERT INTO ncar_model (model_id, brand_id, model, deleted, fajta, from_service) VALUES (6, 1, 'Escort', 'y', '0', NULL);
INSERT INTO ncar_model (model_id, brand_id, model, deleted, fajta, from_service) VALUES (7, 1, 'Fiesta', NULL, '0', 'y');

CREATE TABLE ncar_model_year (
    model_year_id  INTEGER PRIMARY KEY,
    model_id       INTEGER,
    model_year_str VARCHAR2(255) NOT NULL,
    memo           VARCHAR2(2000),
    deleted        VARCHAR2(1)
);
INSERT INTO ncar_model_year VALUES (1, 1, '2024', NULL, NULL);
INSERT INTO ncar_model_year VALUES (2, 1, '2025', NULL, NULL);
INSERT INTO ncar_model_year VALUES (3, 2, '2025', NULL, NULL);
INSERT INTO ncar_model_year VALUES (4, NULL, '2026', 'Minden modellre', NULL);

CREATE TABLE ncar_type (
    car_type_id  INTEGER PRIMARY KEY,
    brand_id     INTEGER,
    model_id     INTEGER,
    type         VARCHAR2(255) NOT NULL,
    memo         VARCHAR2(2000),
    deleted      VARCHAR2(1),
    from_service VARCHAR2(1)
);
INSERT INTO ncar_type VALUES (1, 1, 1, 'Trend', NULL, NULL, NULL);
INSERT INTO ncar_type VALUES (2, 1, 1, 'Titanium', NULL, NULL, NULL);
INSERT INTO ncar_type VALUES (3, 1, 2, 'Titanium', NULL, NULL, NULL);
INSERT INTO ncar_type VALUES (4, 1, 2, 'ST-Line', NULL, NULL, NULL);
INSERT INTO ncar_type VALUES (5, 2, 3, 'Gold', NULL, NULL, NULL);

CREATE TABLE ncar_gear (
    gear_id           INTEGER PRIMARY KEY,
    brand_id          INTEGER,
    transmission_type VARCHAR2(1),
    number_of_gears   INTEGER,
    deleted           VARCHAR2(1)
);
INSERT INTO ncar_gear VALUES (1, 1, 'M', 6, NULL);
INSERT INTO ncar_gear VALUES (2, 1, 'A', 8, NULL);
INSERT INTO ncar_gear VALUES (3, 2, NULL, 7, NULL);

CREATE TABLE ncar_design (
    design_id            INTEGER PRIMARY KEY,
    design               VARCHAR2(255) NOT NULL,
    memo                 VARCHAR2(2000),
    deleted              VARCHAR2(1),
    from_service         VARCHAR2(1),
    number_of_passengers INTEGER,
    number_of_seats      INTEGER,
    number_of_doors      INTEGER,
    wheelbase            INTEGER
);
INSERT INTO ncar_design VALUES (1, '5 ajtós', NULL, NULL, NULL, 5, 5, 5, 2700);
INSERT INTO ncar_design VALUES (2, 'Kombi', NULL, NULL, NULL, 5, 5, 5, 2700);
INSERT INTO ncar_design VALUES (3, 'Zárt furgon', NULL, NULL, NULL, 3, 3, 4, 3300);

CREATE TABLE ncar_drive (
    drive_id INTEGER PRIMARY KEY,
    brand_id INTEGER,
    deleted  VARCHAR2(1)
);
INSERT INTO ncar_drive VALUES (1, 1, NULL);
INSERT INTO ncar_drive VALUES (2, 1, NULL);

CREATE TABLE ncar_motortype (
    ncar_motortype_id         INTEGER PRIMARY KEY,
    brand_id                  INTEGER,
    motortype                 VARCHAR2(255) NOT NULL,
    memo                      VARCHAR2(2000),
    deleted                   VARCHAR2(1),
    from_service              VARCHAR2(1),
    ccm                       INTEGER,
    power_le                  INTEGER,
    power_kw                  NUMBER,
    nm                        INTEGER,
    fuel_id                   INTEGER,
    co2_emission              NUMBER,
    fuel_consumption_combined NUMBER
);
INSERT INTO ncar_motortype VALUES (1, 1, '1.6 Duratec', NULL, NULL, NULL, 1596, 125, 92, 159, 1, 139, 6.0);
INSERT INTO ncar_motortype VALUES (2, 1, '2.0 EcoBlue', NULL, NULL, NULL, 1995, 150, 110.4, 370, 2, 128, 4.9);
INSERT INTO ncar_motortype VALUES (3, 2, '1.4 T-GDI', NULL, NULL, NULL, 1353, 140, 103, 242, NULL, 133, 5.8);

-- The names of gearboxes, drives and fuels per language.
INSERT INTO params_name (table_id, lang_id, record_id, description, memo) VALUES
    ('NCAR_GEAR', 1, 1, '6 fokozatú kézi', NULL), ('NCAR_GEAR', 1, 2, '8 fokozatú automata', NULL),
    ('NCAR_GEAR', 1, 3, '7 fokozatú DCT', NULL), ('NCAR_GEAR', 2, 1, '6-speed manual', NULL),
    ('NCAR_GEAR', 2, 2, '8-speed automatic', NULL), ('NCAR_GEAR', 2, 3, '7-speed DCT', NULL),
    ('NCAR_DRIVE', 1, 1, 'Elsőkerék', NULL), ('NCAR_DRIVE', 1, 2, 'Összkerék', NULL),
    ('NCAR_DRIVE', 2, 1, 'Front-wheel', NULL), ('NCAR_DRIVE', 2, 2, 'All-wheel', NULL),
    ('FUEL', 1, 1, 'Benzin', NULL), ('FUEL', 1, 2, 'Dízel', NULL), ('FUEL', 1, 3, 'Elektromos', NULL),
    ('FUEL', 1, 4, 'Autógáz', NULL), ('FUEL', 2, 1, 'Petrol', NULL), ('FUEL', 2, 2, 'Diesel', NULL),
    ('FUEL', 2, 3, 'Electric', NULL), ('FUEL', 2, 4, 'LPG', NULL);
-- Petrol and diesel are the system's categories; the other fuels are the dealer's own.
UPDATE fuel SET fuel_code = '' WHERE fuel_id IN (3, 4);

-- The type range: the orderable combinations.
CREATE TABLE ncar_basic_type (
    basic_type_id     INTEGER PRIMARY KEY,
    brand_id          INTEGER,
    model_id          INTEGER,
    model_year_id     INTEGER,
    car_type_id       INTEGER,
    gear_id           INTEGER,
    design_id         INTEGER,
    ncar_motortype_id INTEGER,
    drive_id          INTEGER,
    rendelheto        VARCHAR2(1)
);
INSERT INTO ncar_basic_type VALUES (1, 1, 1, 2, 1, 1, 1, 1, 1, 'Y');
INSERT INTO ncar_basic_type VALUES (2, 1, 1, 2, 2, 2, 2, 2, 1, NULL);
INSERT INTO ncar_basic_type VALUES (3, 1, 2, 3, 4, 2, 1, 2, 2, 'Y');
INSERT INTO ncar_basic_type VALUES (4, 1, 2, 3, 3, 2, 1, 2, 2, 'N');

-- The partner columns the vehicle search shows.
ALTER TABLE customer ADD COLUMN cus_code VARCHAR2(20);
ALTER TABLE customer ADD COLUMN cus_guid VARCHAR2(40);
ALTER TABLE customer ADD COLUMN cus_fax VARCHAR2(30);
ALTER TABLE customer ADD COLUMN cus_mobil VARCHAR2(30);
ALTER TABLE customer ADD COLUMN main_email VARCHAR2(100);
ALTER TABLE customer ADD COLUMN cus_title_id INTEGER;
ALTER TABLE customer ADD COLUMN county_id INTEGER;
ALTER TABLE customer ADD COLUMN vip VARCHAR2(1);
UPDATE customer SET cus_code = 'P' || substr('00000' || cus_id, -5, 5);

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (5300, 100, 'lic_plate_separator', 'S', NULL, NULL, '-', 'Rendszám elválasztójel'),
    (5301, 100, 'default_service_period', 'N', NULL, 20000, NULL, 'Alapértelmezett szerviz ciklus (km)'),
    (5302, 100, 'whc_fin_required', 'N', NULL, 0, NULL, 'FIN azonosító kötelező (2: ajánlott, 3: kötelező)'),
    (5303, 100, 'need_green_valid', 'F', NULL, NULL, NULL, 'Zöldkártya érvényesség'),
    (5304, 100, 'need_motornumber', 'F', NULL, NULL, NULL, 'Motorszám kötelező'),
    (5305, 100, 'cartype_desc_from_params', 'F', NULL, NULL, NULL, 'Beírt modell a törzsadatokból'),
    (5306, 100, '_vhc_visible_frames_others', 'F', 'y', NULL, NULL, 'Jármű: Forgalmi adatok lap'),
    (5307, 100, '_vhc_visible_frames_technical', 'F', 'y', NULL, NULL, 'Jármű: Műszaki adatok lap'),
    (5308, 100, '_vhc_visible_frames_codes', 'F', 'y', NULL, NULL, 'Jármű: Kódok lap'),
    (5309, 100, '_vhc_visible_framests_task', 'F', NULL, NULL, NULL, 'Jármű: Feladatok lap'),
    (5310, 100, '_vhc_visible_frames_attachment', 'F', NULL, NULL, NULL, 'Jármű: Mellékletek lap'),
    (5311, 100, '_vhc_visible_frames_insurance', 'F', 'y', NULL, NULL, 'Jármű: Biztosítások lap'),
    (5312, 100, '_vhc_visible_frames_memo', 'F', 'y', NULL, NULL, 'Jármű: Jármű feljegyzések lap'),
    (5313, 100, '_vhc_visible_frames_guarantee', 'F', 'y', NULL, NULL, 'Jármű: Garancia lap'),
    (5314, 100, '_vhc_visible_frames_revision', 'F', 'y', NULL, NULL, 'Jármű: Következő revízió lap'),
    (5315, 100, '_vhc_visible_frames_service_invoice_memo', 'F', 'y', NULL, NULL,
     'Jármű: Szervíz számlába megjegyzés lap');

-- Names of the vehicle classes, as the vehicle search shows them. The lorry is class 3, so
-- that the registration-tax categories (2 the motorcycle) read each class as what it is.
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('VEHICLE_CLASS', 1, 0, 'Személygépkocsi'), ('VEHICLE_CLASS', 1, 1, 'Kishaszonjármű'),
    ('VEHICLE_CLASS', 1, 3, 'Tehergépkocsi'), ('VEHICLE_CLASS', 2, 0, 'Passenger car'),
    ('VEHICLE_CLASS', 2, 1, 'Light commercial vehicle'), ('VEHICLE_CLASS', 2, 3, 'Truck');

-- The rights of the vehicle register; the administrator holds them.
INSERT INTO zsm_function (function_code, description) VALUES ('car_edit', 'Jármű adatok szerkesztése');
INSERT INTO zsm_function (function_code, description) VALUES ('car_info', 'Jármű adatok megtekintése');
INSERT INTO zsm_function (function_code, description) VALUES ('car_codes_read', 'Jármű kódok megtekintése');
INSERT INTO zsm_function (function_code, description) VALUES ('car_codes_write', 'Jármű kódok szerkesztése');
INSERT INTO zsm_user_right (user_id, function_code)
SELECT 1, function_code FROM zsm_function
 WHERE function_code IN ('car_edit', 'car_info', 'car_codes_read', 'car_codes_write');
