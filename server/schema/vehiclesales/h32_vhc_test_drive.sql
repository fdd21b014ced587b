-- Test drives of the dealer's vehicles: who drove which vehicle on which day, handled by
-- which salesperson, under which demo plate, for which deal or negotiation; and the
-- documents printed for a drive. The negotiation statistics keep reading their columns
-- (test_drive_id, bid_id, drive_date), which the server fills for every new drive.
ALTER TABLE vhc_test_drive ADD COLUMN id INTEGER;
ALTER TABLE vhc_test_drive ADD COLUMN guid VARCHAR2(40);
ALTER TABLE vhc_test_drive ADD COLUMN ncar_basic_data_id VARCHAR2(40);
ALTER TABLE vhc_test_drive ADD COLUMN ucar_basic_data_id VARCHAR2(40);
ALTER TABLE vhc_test_drive ADD COLUMN vhc_negotiation_id INTEGER;
ALTER TABLE vhc_test_drive ADD COLUMN usr_id INTEGER;
ALTER TABLE vhc_test_drive ADD COLUMN test_driver_id INTEGER;
ALTER TABLE vhc_test_drive ADD COLUMN test_drive_date DATE;
ALTER TABLE vhc_test_drive ADD COLUMN memo VARCHAR2(2000);
ALTER TABLE vhc_test_drive ADD COLUMN demo_license_plate_number VARCHAR2(10);
ALTER TABLE vhc_test_drive ADD COLUMN car_guid VARCHAR2(40);
ALTER TABLE vhc_test_drive ADD COLUMN site_id INTEGER;
UPDATE vhc_test_drive SET id = test_drive_id, vhc_negotiation_id = bid_id, test_drive_date = drive_date;
CREATE UNIQUE INDEX vhc_test_drive_id_ux ON vhc_test_drive (id);

CREATE TABLE vhc_test_drive_print_hist (
    print_hist_id     INTEGER PRIMARY KEY,
    vhc_test_drive_id INTEGER NOT NULL,
    dot_guid          VARCHAR2(40),
    dot_name          VARCHAR2(255),
    dot_code          VARCHAR2(60),
    print_date        DATE,
    print_usr_name    VARCHAR2(100)
);

-- The demo dealership keeps test drives and prints their certificate after a new one.
INSERT INTO system_params (ref_id, code, params_type, flag, description)
WITH switches (code, description) AS (VALUES
    ('vhc_test_drive_enabled', 'Jármű tesztvezetés'),
    ('tdrv_dot_generation', 'Tesztvezetés jegyzőkönyv generálása'))
SELECT 100, code, 'F', 'y', description FROM switches
 WHERE NOT EXISTS (SELECT 1 FROM system_params p WHERE p.code = switches.code);
UPDATE system_params SET flag = 'y' WHERE code IN ('vhc_test_drive_enabled', 'tdrv_dot_generation');
-- The driver's name and driving licence must be known, the vehicle's VIN should be.
INSERT INTO system_params (ref_id, code, params_type, num_value, description)
WITH levels (code, level, description) AS (VALUES
    ('vhc_tdrv_required_field_cus_name', 3, 'Tesztvezető neve'),
    ('vhc_tdrv_required_field_cus_driving_licence_number', 3, 'Tesztvezető vezetői engedélyének száma'),
    ('vhc_tdrv_required_field_cus_mobile', 2, 'Tesztvezető mobilszáma'),
    ('vhc_tdrv_required_field_vhc_vin_number', 2, 'Tesztjármű alvázszáma'))
SELECT 100, code, 'N', level, description FROM levels
 WHERE NOT EXISTS (SELECT 1 FROM system_params p WHERE p.code = levels.code);

-- The certificate's template, filled from the drive's print history.
INSERT INTO dot (print_dot_id, sablon_code, sablon_ver, sablon_kind, sablon_app, sablon_type, brand_id, sablon_id,
                 file_name, aktiv, torolt, stand_r, one_rec, user_id, datum)
VALUES (19801, 'tdrv_certificate', 1, 1, 2, 5, NULL, '19D0A1B2C3D4E5F60718293A4B5C6D01',
        'tesztvezetes_jegyzokonyv.ott', 'y', NULL, 'y', 'y', 1, '2026-02-10 09:00:00');
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('DOT', 1, 19801, 'Jármű tesztvezetés jegyzőkönyv');

-- Two drives of the demo's new-vehicle deal UJ-2024-0117 by its customer, one in the
-- registered Focus, one in the unregistered stock car under a demo plate.
UPDATE customer SET driving_licence_number = 'AB123456', cus_mobil = '+36 30 123 4567' WHERE cus_id = 1;
INSERT INTO vhc_test_drive (test_drive_id, id, guid, bid_id, drive_date, ncar_basic_data_id, vhc_negotiation_id,
    usr_id, test_driver_id, test_drive_date, memo, demo_license_plate_number, car_guid, site_id)
VALUES
    (19801, 19801, 'TD19801-0000-4000-8000-000000019801', 0, datetime('now', 'start of day', '-9 day'), '3', NULL, 2,
     1, datetime('now', 'start of day', '-9 day'), 'Városi és autópályás kör, 35 km', NULL,
     '7E1C0A52-0000-4000-8000-000000000020', 1),
    (19802, 19802, 'TD19802-0000-4000-8000-000000019802', 0, datetime('now', 'start of day', '-2 day'), '3', NULL, 2,
     1, datetime('now', 'start of day', '-2 day'), 'Próbarendszámmal, a készletautóval', 'P-01234',
     'C16001-0000-4000-8000-000000016001', 1);
