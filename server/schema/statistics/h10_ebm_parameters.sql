-- The statistics parameters: the booking-code categories of every type letter with their
-- direction and name, the models of the new-vehicle model categories, the statistics
-- interface installed and the administrator's rights over the parameters. One workshop
-- cost category and the rental category are left without codes, so the check of unfilled
-- settings has something to report.

ALTER TABLE car_bmi_book_category ADD COLUMN in_out INTEGER;
ALTER TABLE car_bmi_book_category ADD COLUMN description VARCHAR2(100);
UPDATE car_bmi_book_category SET in_out = 1, description = 'Új gépkocsi beszerzési költségek' WHERE bmi_car_category = 1;
UPDATE car_bmi_book_category SET in_out = 1, description = 'Használt gépkocsi költségek' WHERE bmi_car_category = 2;
INSERT INTO car_bmi_book_category (bmi_car_category, typ, code, in_out, description) VALUES
    (38001, 'D', 'ALK_KTG', 1, 'Alkatrész beszerzési költségek'),
    (38002, 'S', 'SZ_MUNKA', 2, 'Szerviz munkadíj értékesítés'),
    (38003, 'F', 'SZ_ALV', 1, 'Szerelő műhely alvállalkozói munkák'),
    (38004, 'F', 'SZ_ANYAG', 1, 'Szerelő műhely anyagköltség'),
    (38005, 'G', 'KAR_ALV', 1, 'Karosszéria műhely igénybe vett szolgáltatások'),
    (38006, 'H', 'KOLCS', 1, 'Kölcsönzés költségei');
INSERT INTO bmi_book_category_link (book_id, bmi_category) VALUES
    (4, 38001), (3, 38002), (12801, 38003), (12863, 38005), (12862, 1);

UPDATE ncar_model SET bmi_model_category = 1 WHERE model_id IN (1, 2);
UPDATE ncar_model SET bmi_model_category = 2 WHERE model_id = 5;

INSERT OR IGNORE INTO installed_interface (name, method) VALUES ('EBMInterface', '');

INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('bmi_parmeters_view', 'EBM statisztika paraméterei megtekintése'),
    ('bmi_parmeters', 'EBM statisztika paraméterei szerkesztése');
INSERT INTO zsm_function_functiongroup VALUES
    ('2b7e1a40-0000-4000-8000-000000001250', 'bmi_parmeters_view'),
    ('2b7e1a40-0000-4000-8000-000000001250', 'bmi_parmeters');
