-- The trip log of company cars: fuel types with their current price (names per language
-- in params_name, table PPETROL), the cars of employees, routes between two partners with
-- their distance, the trips (with the car's consumption, amortisation and the fuel price as
-- they were for the trip) and the settlement vouchers of a car for a period.
CREATE TABLE ppetrol (
    pet_id        INTEGER PRIMARY KEY,
    pet_price     NUMBER(10,2) NOT NULL,
    pet_validfrom DATE,
    pet_flgdel    VARCHAR2(1) DEFAULT 'N' NOT NULL
);
CREATE TABLE pcars (
    car_id       INTEGER PRIMARY KEY,
    car_type     VARCHAR2(100) NOT NULL,
    car_licplate VARCHAR2(16) NOT NULL,
    car_mileage  NUMBER(4,1) NOT NULL,
    car_amort    INTEGER NOT NULL,
    car_owner    INTEGER NOT NULL,
    car_petrol   INTEGER NOT NULL,
    car_flgdel   VARCHAR2(1) DEFAULT 'N' NOT NULL
);
CREATE TABLE ptripdb (
    tdb_id     INTEGER PRIMARY KEY,
    tdb_destid INTEGER NOT NULL,
    tdb_targid INTEGER NOT NULL,
    tdb_dist   NUMBER(8,1)
);
CREATE TABLE ptrafic (
    trf_id          INTEGER PRIMARY KEY,
    trf_date        DATE NOT NULL,
    trf_car_id      INTEGER NOT NULL,
    trf_tdb_id      INTEGER NOT NULL,
    trf_tdb_dist    NUMBER(8,1) NOT NULL,
    trf_biz         VARCHAR2(1) DEFAULT 'N' NOT NULL,
    trf_biz_id      INTEGER DEFAULT 0 NOT NULL,
    trf_proj_id     VARCHAR2(40),
    trf_car_mileage NUMBER(4,1),
    trf_car_amort   INTEGER,
    trf_pet_price   NUMBER(10,2)
);
CREATE INDEX ptrafic_car_date ON ptrafic (trf_car_id, trf_date);
CREATE TABLE ptraficbiz (
    biz_id            INTEGER PRIMARY KEY,
    biz_car_id        INTEGER NOT NULL,
    biz_date          DATE NOT NULL,
    biz_trf_date_from DATE NOT NULL,
    biz_trf_date_to   DATE NOT NULL
);

INSERT INTO ppetrol VALUES (35001, 612.00, '2026-01-01 00:00:00', 'N'), (35002, 628.50, '2026-01-01 00:00:00', 'N');
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('PPETROL', 1, 35001, NULL, 'Benzin 95', NULL), ('PPETROL', 1, 35002, NULL, 'Gázolaj', NULL);
INSERT INTO pcars VALUES
    (35001, 'Skoda Octavia Combi', 'ABC-123', 6.5, 3, 101, 35001, 'N'),
    (35002, 'Toyota Corolla Hybrid', 'RTX-482', 5.2, 2, 107, 35001, 'N');
INSERT INTO ptripdb VALUES (35001, 101, 104, 12.5), (35002, 104, 103, 121.0), (35003, 103, 101, 123.4);
-- A week of trips of the first car in the month the demo database is made.
INSERT INTO ptrafic VALUES
    (35001, datetime(date('now', 'start of month', '+2 days')), 35001, 35001, 12.5, 'N', 0,
     '{6B1E2C40-0A51-4C7E-9F10-000000000102}', 6.5, 3, 612.00),
    (35002, datetime(date('now', 'start of month', '+2 days')), 35001, 35002, 121.0, 'N', 0,
     '{6B1E2C40-0A51-4C7E-9F10-000000000103}', 6.5, 3, 612.00),
    (35003, datetime(date('now', 'start of month', '+3 days')), 35001, 35003, 123.4, 'N', 0,
     '{6B1E2C40-0A51-4C7E-9F10-000000000103}', 6.5, 3, 612.00);

-- The trip log is in use in the demo.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (35001, 100, 'gkelsz_enabled', 'F', 'y', NULL, NULL, 'Útnyilvántartás használata');
