-- The importer's fixed-width files: each file's header is logged once with its first
-- import day, so that a file imported again is recognised; part replacements of the
-- replacement files; the delivery-note lines go to the billing data with their line
-- reference.
CREATE TABLE volvo_import_log (
    file_type   VARCHAR2(3) NOT NULL,
    identifier  VARCHAR2(400) NOT NULL,
    import_date DATE NOT NULL,
    PRIMARY KEY (file_type, identifier)
);
CREATE TABLE art_replace (
    art_replace_id INTEGER PRIMARY KEY,
    old_art        VARCHAR2(40) NOT NULL,
    new_art        VARCHAR2(40) NOT NULL,
    replace_new    INTEGER,
    quantity       NUMBER,
    created        DATE
);

-- A price list imported last month.
INSERT INTO volvo_import_log (file_type, identifier, import_date) VALUES
    ('N10', 'NHD VOLVO PARTS PRICE LIST 2026-11 HU01', date('now', 'start of month', '-25 days'));

-- The VAT rate of a statistical number is that of its tax code; the price-list import
-- takes the rate of the default statistical number for parts (def_ksh_A).
ALTER TABLE ksh_number ADD COLUMN tax_id INTEGER;
UPDATE ksh_number SET tax_id = 1 WHERE ksh_id IN (11, 12, 14);
INSERT OR IGNORE INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
VALUES (36101, 100, 'def_ksh_A', 'N', NULL, 11, NULL, 'Alapértelmezett statisztikai szám (alkatrész)'),
       (36102, 100, 'def_imp_origin', 'N', NULL, 1, NULL, 'Alapértelmezésű origin kód (importkor)');
