-- The REACT sales-report export: the log of the runs, the sub-sites that report under
-- their main dealer, the dealers' country codes and the last interchange reference of
-- the demo site (its FORD dealer codes and Ford ILN are the site register's), the right
-- of the export (given to the demo administrator, who sends the reports) and the default
-- warranty payer the export checks. Seed: three invoices of a
-- REACT-reported prefix (parts, service with an insurer and a repair-order memo, and one
-- of a kind not reported), one internal voucher and one proforma invoice, dated in the
-- days before the database was made.

CREATE TABLE react_export_log (
    id                           INTEGER PRIMARY KEY,
    test_flag                    VARCHAR2(1),
    automatic_export             VARCHAR2(1),
    invoice_date_from            DATE,
    invoice_date_to              DATE,
    ford_iln_number              VARCHAR2(13),
    interchange_reference_number VARCHAR2(10),
    export_file_dir              VARCHAR2(400),
    invoice_number_from          VARCHAR2(40),
    invoice_number_to            VARCHAR2(40),
    site_id                      INTEGER,
    invoice_count                INTEGER,
    usr_id                       INTEGER,
    export_user_name             VARCHAR2(100),
    export_begin_date            DATE,
    export_end_date              DATE
);

CREATE TABLE sprint_site_code (
    site_code      VARCHAR2(10) NOT NULL,
    main_site_code VARCHAR2(10)
);

ALTER TABLE site_brand ADD COLUMN dealer_country_code VARCHAR2(3);
ALTER TABLE site_brand ADD COLUMN main_dealer_country_code VARCHAR2(3);
UPDATE site_brand SET react_refnumber = 41, dealer_country_code = 'HU', main_dealer_country_code = 'HU'
 WHERE site_id = 1 AND brand_id = 1;

ALTER TABLE internal_voucher_head ADD COLUMN cus_version_id INTEGER;
ALTER TABLE invoice ADD COLUMN insurance_value NUMBER(16,4);

INSERT INTO zsm_function (function_code, description)
SELECT 'srv_func_ford_react', 'Ford REACT értékesítési riport'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function z WHERE z.function_code = 'srv_func_ford_react');
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000040501', 'demo_ford_react',
                                     'Ford REACT riportok küldése');
INSERT INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000040501', 'srv_func_ford_react');
INSERT INTO zsm_user_functiongroup VALUES (1, '2b7e1a40-0000-4000-8000-000000040501');

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
SELECT 40501, 100, 'def_warranty_payer', 'N', NULL, 2, NULL, 'Alapértelmezett garanciális fizető'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'def_warranty_payer');
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
SELECT 40502, 100, 'react_divide_by_1000', 'F', NULL, NULL, NULL, 'REACT összegek ezerrel osztva'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'react_divide_by_1000');
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
SELECT 40503, 100, 'ford_dcdshub_enaled', 'F', NULL, NULL, NULL, 'Ford DCDS hub (fix hosszú REACT fájl)'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'ford_dcdshub_enaled');

-- The prefixes the export reports: service invoices and internal vouchers of the site.
INSERT INTO prefix (prefix_id, prefix_value, site_id, export_to_react_enabled) VALUES
    (40501, 'FRS', 1, 'y'), (40502, 'FRB', 1, 'y');
-- Printed as the service invoices and the internal vouchers are.
UPDATE prefix SET default_format_id = 6301 WHERE prefix_id = 40501;
UPDATE prefix SET default_format_id = 9761 WHERE prefix_id = 40502;

INSERT INTO customer (cus_id, cus_name, country_code_id, cus_postcode, cus_firm_flg, cus_city, cus_address,
                      surname, forename)
VALUES (40501, 'Szabó Péter', 1, '2600', 'M', 'Vác', 'Széchenyi utca 12.', 'Szabó', 'Péter');
INSERT INTO car (car_id, car_guid, lic_plate_num, vin_number, brand_id, modell, colour) VALUES
    (40501, '4F7A2C915E0B4D6A8C3E1B2D7F9A0C51', 'RKT-417', 'WF0AXXGCDA8R12345', 1, 'Focus', 'Magnetit szürke');
INSERT INTO workform (wkf_id, car_id, visit_date, car_memo)
VALUES (40501, 40501, date('now', '-12 days'),
        'Első lengéscsillapítók cseréje, a bal első ajtó karcát az ügyfél kérésére nem javítottuk.');

INSERT INTO invoice (inv_id, inv_type_id, prefix, inv_year, inv_serial, cus_id, cus_version_id, filing_prefix,
                     create_date, perform_date, site_id, inv_value, tax_value, car_id, wkf_id, insurance_id,
                     insurance_value, proforma) VALUES
    (40501, 1, 'FRS', 2026, 101, 40501, 1, 'FRS-2026/000101', date('now', '-14 days'), date('now', '-14 days'),
     1, 48000, 12960, NULL, NULL, NULL, NULL, NULL),
    (40502, 1, 'FRS', 2026, 102, 40501, 1, 'FRS-2026/000102', date('now', '-12 days'), date('now', '-12 days'),
     1, 127500, 34425, 40501, 40501, 2, 100000, NULL),
    (40503, 3, 'FRS', 2026, 103, 40501, 1, 'FRS-2026/000103', date('now', '-11 days'), date('now', '-11 days'),
     1, 9000, 2430, NULL, NULL, NULL, NULL, NULL),
    (40504, 1, 'FRS', 2026, 104, 40501, 1, 'FRS-2026/000104', date('now', '-10 days'), date('now', '-10 days'),
     1, 15000, 4050, NULL, NULL, NULL, NULL, 'y');
INSERT INTO inv_item (invitem_id, inv_id, temptype_id, item_no, art_id, art_number, art_name, book_id, quantity,
                      netto, booked) VALUES
    (40501, 40501, 1, 1, 1, '1723461', 'Olajszűrő', NULL, 2, 9000, NULL),
    (40502, 40501, 1, 2, 2, '2015245', 'Motorolaj 5W-30 1 l', NULL, 5, 39000, NULL),
    (40503, 40502, 7, 1, NULL, NULL, '3101A Lengéscsillapító csere elöl', NULL, 1.5, 45000, 2),
    (40504, 40502, 1, 2, 3, '1854379', 'Lengéscsillapító első', NULL, 2, 76000, NULL),
    (40505, 40502, 30, 3, NULL, NULL, 'Veszélyes hulladék kezelés', 4, 1, 6500, NULL),
    (40506, 40503, 1, 1, 1, '1723461', 'Olajszűrő', NULL, 2, 9000, NULL),
    (40507, 40504, 1, 1, 1, '1723461', 'Olajszűrő', NULL, 2, 15000, NULL);

INSERT INTO internal_voucher_head (voucher_id, voucher_prefix, voucher_year, voucher_serial, voucher_date,
                                   internal_voucher_type_id, site_id, cus_id, cus_version_id, wkf_id) VALUES
    (40501, 'FRB', 2026, 7, date('now', '-9 days'), 2, 1, 40501, 1, NULL);
INSERT INTO internal_voucher_item (item_id, voucher_id, item_no, temptype_id, art_id, description, quantity, value,
                                   witemtype) VALUES
    (40501, 40501, 1, 7, NULL, '0201B Garanciális ellenőrzés', 0.5, 12000, 2);

-- Two earlier runs of the demo site for the export log: a test file and an unattended run.
INSERT INTO react_export_log (id, test_flag, automatic_export, invoice_date_from, invoice_date_to, ford_iln_number,
                              interchange_reference_number, export_file_dir, invoice_number_from, invoice_number_to,
                              site_id, invoice_count, usr_id, export_user_name, export_begin_date, export_end_date)
VALUES (40501, 'y', NULL, date('now', 'start of month', '-2 months'), date('now', 'start of month', '-1 months', '-1 day'),
        '5999012345678', '00040', '/home/kiss/react', NULL, NULL, 1, 3, 1, 'Rendszergazda',
        datetime('now', 'start of month', '-1 months', '+1 day', '+8 hours'),
        datetime('now', 'start of month', '-1 months', '+1 day', '+8 hours', '+2 minutes')),
       (40502, NULL, 'y', date('now', 'start of month', '-2 months'), date('now', 'start of month', '-1 months', '-1 day'),
        '5999012345678', '00041', '/srv/react', NULL, NULL, 1, 3, 1, 'Rendszergazda',
        datetime('now', 'start of month', '-1 months', '+2 days', '+2 hours'),
        datetime('now', 'start of month', '-1 months', '+2 days', '+2 hours', '+1 minutes'));
