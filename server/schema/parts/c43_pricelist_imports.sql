-- The manufacturers' price-list imports: the brand's default article group beside its
-- default supplier, the log of whole-file imports, and the Nissan dealers' slow-moving
-- stock read from their stock files.

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
SELECT (SELECT COALESCE(MAX(param_id), 0) FROM system_params) + 1, 100, 'def_artgroup', 'N', NULL, NULL, NULL,
       'Alapértelmezett cikkcsoport'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'def_artgroup');
INSERT INTO params_name (table_id, lang_id, record_id, description)
SELECT 'SYSTEM_PARAMS', 1, s.param_id, s.description FROM system_params s
 WHERE s.code = 'def_artgroup'
   AND NOT EXISTS (SELECT 1 FROM params_name p WHERE p.table_id = 'SYSTEM_PARAMS' AND p.record_id = s.param_id);

CREATE TABLE pricelist_import_log (
    import_log_id INTEGER PRIMARY KEY,
    make          VARCHAR2(20) NOT NULL,
    file_name     VARCHAR2(260) NOT NULL,
    usr_id        INTEGER,
    record_count  INTEGER,
    process_count INTEGER,
    import_date   DATE
);

CREATE TABLE nissan_hal_stock (
    hal_stock_id INTEGER PRIMARY KEY,
    file_name    VARCHAR2(260) NOT NULL,
    dealer_code  VARCHAR2(20) NOT NULL,
    part_number  VARCHAR2(40) NOT NULL,
    quantity     NUMBER(12,3)
);

-- Demo: last month's Nissan dealer stock file.
INSERT INTO nissan_hal_stock (hal_stock_id, file_name, dealer_code, part_number, quantity) VALUES
    (12001, 'HAL_2026_11.txt', 'HU0101', '16546-ED000', 4),
    (12002, 'HAL_2026_11.txt', 'HU0101', 'D1060-1HK0B', 2),
    (12003, 'HAL_2026_11.txt', 'HU0203', '15208-65F0E', 12);
INSERT INTO pricelist_import_log (import_log_id, make, file_name, usr_id, record_count, process_count, import_date)
VALUES (12001, 'NISSAN_HAL', 'tmp/HAL_2026_11.txt', 1, 3, 3, '2026-11-30T08:15:00');
