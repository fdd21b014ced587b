-- Vehicles as the register keeps them (rows of one physical vehicle share ref_id),
-- VIN corrections, bookings that become repair orders, and job prices.

ALTER TABLE car RENAME COLUMN plate TO lic_plate_num;
ALTER TABLE car RENAME COLUMN vin TO vin_number;
ALTER TABLE car ADD COLUMN cartype_desc VARCHAR2(60);
ALTER TABLE car ADD COLUMN motor_serial VARCHAR2(30);
ALTER TABLE car ADD COLUMN owner INTEGER;
ALTER TABLE car ADD COLUMN payer INTEGER;
ALTER TABLE car ADD COLUMN brand_id INTEGER;
ALTER TABLE car ADD COLUMN ref_id INTEGER;
ALTER TABLE car ADD COLUMN order_number VARCHAR2(30);
ALTER TABLE car ADD COLUMN deleted VARCHAR2(1);
ALTER TABLE car ADD COLUMN not_visible VARCHAR2(1);
-- The demo's makes are FORD (1) and KIA (2): each car reads as one of its make.
UPDATE car SET cartype_desc = 'Focus 1.6 TDCi', motor_serial = 'T1DA123456', owner = 1, payer = 1, brand_id = 1,
    ref_id = 1, order_number = 'R-2008-0451' WHERE car_id = 1;
UPDATE car SET cartype_desc = 'Ceed 1.6 CRDi', motor_serial = 'D4FB765432', owner = 2, payer = 2, brand_id = 2,
    ref_id = 2 WHERE car_id = 2;
-- The same Focus after a change of owner: a row of the same vehicle.
INSERT INTO car (car_id, lic_plate_num, vin_number, cartype_id, cartype_desc, owner, payer, brand_id, ref_id)
VALUES (3, 'ABC-123', 'WF0LXXGCBL8W12345', 12, 'Focus 1.6 TDCi', 2, 2, 1, 1);
-- A hidden old row and a Škoda with another brand.
INSERT INTO car (car_id, lic_plate_num, vin_number, cartype_desc, brand_id, ref_id, not_visible)
VALUES (4, 'XYZ-001', 'VF1AAAAA555000001', 'Clio', 3, 4, 'Y');
INSERT INTO car (car_id, lic_plate_num, vin_number, cartype_desc, owner, brand_id, ref_id)
VALUES (5, 'RST-456', 'TMBAAAAA555000002', 'Fabia', 6, 2, 5);

CREATE TABLE vin_change (
    old_vin VARCHAR2(17) NOT NULL,
    new_vin VARCHAR2(17) NOT NULL
);
INSERT INTO vin_change VALUES ('WVWZZZ1KZ8W12345O', 'WVWZZZ1KZ8W123450');
INSERT INTO vin_change VALUES ('O', '0');

-- Service bookings; a repair order made from one keeps the booking's vehicle.
CREATE TABLE inv_book (
    invbook_id INTEGER PRIMARY KEY,
    car_id     INTEGER,
    advisor    INTEGER,
    locked_by  INTEGER,
    wkf_id     INTEGER
);
INSERT INTO inv_book VALUES (1, 1, 2, NULL, NULL);
INSERT INTO inv_book VALUES (2, 2, 3, NULL, NULL);
INSERT INTO inv_book VALUES (3, 5, 2, 3, NULL);
ALTER TABLE worksheet ADD COLUMN prefix VARCHAR2(10);
ALTER TABLE worksheet ADD COLUMN wkstat_id INTEGER;
ALTER TABLE worksheet ADD COLUMN send_to_xentry VARCHAR2(1);

-- Gross prices of a repair order by kind.
CREATE TABLE worksheet_price (
    wkf_id  INTEGER NOT NULL,
    kind    VARCHAR2(1) NOT NULL,
    brutto  NUMBER(16,2) NOT NULL
);
INSERT INTO worksheet_price VALUES (1, 'P', 62000);
INSERT INTO worksheet_price VALUES (1, 'L', 38000);
INSERT INTO worksheet_price VALUES (1, 'O', 5000);

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (380, 100, 'vin_number_17', 'F', 'y', NULL, NULL, 'Alvázszám 17 karakter'),
    (381, 100, 'warning_if_greater_job_price', 'N', NULL, 10, NULL, 'Figyelmeztetés jóváhagyott érték felett (%)'),
    (382, 100, 'SYSTEM_TYPE', 'N', NULL, 1, NULL, 'Rendszer típusa');
