-- A partner's car park: how many vehicles of which category, make and model year the
-- partner runs (rows are marked deleted, never removed), and Kovács Péter's own
-- vehicles in the register, as keeper or owner.
CREATE TABLE cus_car_park (
    cus_car_park_id     INTEGER PRIMARY KEY,
    cus_id              INTEGER NOT NULL,
    car_segmentation_id INTEGER NOT NULL,
    brand_id            INTEGER NOT NULL,
    model_year          INTEGER DEFAULT 0 NOT NULL,
    quantity            INTEGER NOT NULL,
    memo                VARCHAR2(1024),
    deleted             VARCHAR2(1)
);
CREATE INDEX cus_car_park_cus_idx ON cus_car_park (cus_id);
INSERT INTO cus_car_park (cus_car_park_id, cus_id, car_segmentation_id, brand_id, model_year, quantity, memo, deleted)
VALUES (9401, 101, 1, 2, 2019, 2, 'Családi autók', NULL),
       (9402, 101, 3, 1, 2021, 1, 'Transit a vállalkozáshoz', NULL),
       (9403, 101, 2, 3, 0, 1, 'Régi Mazda, eladva', 'y'),
       (9404, 104, 3, 1, 2022, 6, 'Flotta', NULL);

INSERT INTO tables (table_id, table_name, logged, log_key_column, log_guid_column, modifiable, new_enabled) VALUES
    (9401, 'CUS_CAR_PARK', 'y', 'cus_car_park_id', NULL, NULL, NULL);

-- Kovács Péter keeps and owns a Sportage, keeps a Picanto his company owns, owns a
-- leased Sportage kept by the company; a deleted row of an old car is never found.
-- (The make is left out so that searches by make in other windows stay as they are.)
INSERT INTO car (car_id, ref_id, lic_plate_num, vin_number, cartype_desc, motor_type, colour, product_date,
                 payer, owner, deleted)
VALUES (9401, 9401, 'SPT-941', 'U5YPK81ABNL940101', 'KIA Sportage 1.6 T-GDI', '1.6 T-GDI', 'Fehér', '2022', 101, 101, NULL),
       (9402, 9402, 'PIC-942', 'KNAB2512AKT940202', 'KIA Picanto 1.0 MPI', '1.0 MPI', 'Piros', '2019', 101, 104, NULL),
       (9403, 9403, 'LSG-943', 'U5YH5819GPL940303', 'KIA Sportage 2.0 CRDi', '2.0 CRDi', 'Szürke', '2023', 104, 101, NULL),
       (9404, 9404, 'OLD-944', 'KNAB2512AKT940404', 'KIA Picanto 1.1', '1.1', 'Zöld', '2009', 101, 101, 'y');
