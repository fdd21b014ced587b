-- A manufacturer's full price list as it arrives: the received rows, the articles whose
-- price, margin code or supersession differs from the current supplier part data, and
-- the import versions with their finalising status (null not finalised, 'w' started,
-- 'y' loaded). The demo holds one received list of the parts wholesaler: ten rows, four
-- of them different.

ALTER TABLE supplier_ref ADD COLUMN future_price NUMBER(16,4);
ALTER TABLE supplier_ref ADD COLUMN future_price_valid_from DATE;
ALTER TABLE supplier_ref ADD COLUMN ref_artnumber VARCHAR2(40);

CREATE TABLE supplier_ref_temp (
    supplier_ref_temp_id     INTEGER PRIMARY KEY,
    cus_id                   INTEGER NOT NULL,
    artnumber                VARCHAR2(40) NOT NULL,
    art_descripion           VARCHAR2(100),
    ford_eurocode            VARCHAR2(20),
    ford_return_price        NUMBER(16,4),
    current_recomended_price NUMBER(16,4),
    future_recomended_price  NUMBER(16,4),
    future_price_valid_from  DATE,
    e_part_number            VARCHAR2(40),
    current_margin_code      VARCHAR2(20),
    current_margin_value     NUMBER(8,2),
    current_margin_desc      VARCHAR2(100),
    art_unit_code            VARCHAR2(10),
    art_unit_desc            VARCHAR2(60),
    repltypecode             VARCHAR2(10),
    ref_artnumber            VARCHAR2(40),
    mli_code_code            VARCHAR2(20),
    mli_code_desc            VARCHAR2(100),
    last_modified            DATE
);
CREATE INDEX supplier_ref_temp_art ON supplier_ref_temp (artnumber, cus_id);

CREATE TABLE supplier_ref_temp_diff (
    artnumber             VARCHAR2(40) NOT NULL,
    cus_id                INTEGER NOT NULL,
    modified_price        VARCHAR2(1),
    modified_margin       VARCHAR2(1),
    modified_supersession VARCHAR2(1)
);

CREATE TABLE edi_version (
    edi_version_id   INTEGER PRIMARY KEY,
    edi_version_date DATE,
    edi_import_date  DATE,
    edi_file_type_id INTEGER,
    finalized        VARCHAR2(1),
    finalize_date    DATE
);

INSERT INTO zsm_function (function_code, description)
SELECT 'price_import_commit', 'Érkezett árlista véglegesítése'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function z WHERE z.function_code = 'price_import_commit');
INSERT INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000071001', 'price_import_commit');

INSERT INTO edi_version (edi_version_id, edi_version_date, edi_import_date, edi_file_type_id, finalized)
VALUES (12001, datetime('now', '-1 days'), datetime('now', '-1 days'), 1, NULL);

INSERT INTO supplier_ref (supplier_ref_id, cus_id, artnumber, art_descripion, recomended_price, future_price,
                          future_price_valid_from, margin_id, last_modified)
VALUES (12001, 203, 'NK-1K0615301AA', 'Féktárcsa első', 14500, NULL, NULL, 2, '2026-06-01 00:00:00'),
       (12002, 203, 'NK-03L115562', 'Olajszűrő', 2300, 2450, datetime('now', '+20 days'), 2, '2026-06-01 00:00:00'),
       (12003, 203, 'NK-5Q0698151', 'Fékbetét hátsó', 10200, NULL, NULL, 3, '2026-06-01 00:00:00'),
       (12004, 203, 'NK-G052195M2', 'Motorolaj 5W-30', 3400, NULL, NULL, 2, '2026-06-01 00:00:00');

INSERT INTO supplier_ref_temp (supplier_ref_temp_id, cus_id, artnumber, art_descripion, current_recomended_price,
                               future_recomended_price, future_price_valid_from, current_margin_code,
                               current_margin_value, current_margin_desc, art_unit_code, art_unit_desc,
                               mli_code_code, mli_code_desc, last_modified)
VALUES (12001, 203, 'NK-1K0615301AA', 'Féktárcsa első', 14900, NULL, NULL, 'NORM', 25, 'Normál', 'DB', 'darab',
        'M1', 'Fék', datetime('now', '-1 days')),
       (12002, 203, 'NK-03L115562', 'Olajszűrő', 2300, 2390, datetime('now', '-1 days'), 'NORM', 25, 'Normál', 'DB',
        'darab', 'M2', 'Szűrő', datetime('now', '-1 days')),
       (12003, 203, 'NK-5Q0698151', 'Fékbetét hátsó', 10900, NULL, NULL, 'AKC', 40, 'Akciós', 'DB', 'darab', 'M1',
        'Fék', datetime('now', '-1 days')),
       (12004, 203, 'NK-G052195M2', 'Motorolaj 5W-30', 3400, NULL, NULL, 'NORM', 25, 'Normál', 'L', 'liter', 'M3',
        'Olaj', datetime('now', '-1 days')),
       (12005, 203, 'NK-8W0698451', 'Fékbetét első', 12800, NULL, NULL, 'NORM', 25, 'Normál', 'DB', 'darab', 'M1',
        'Fék', datetime('now', '-1 days')),
       (12006, 203, 'NK-04E115561', 'Olajszűrő 1.4', 2100, NULL, NULL, 'NORM', 25, 'Normál', 'DB', 'darab', 'M2',
        'Szűrő', datetime('now', '-1 days')),
       (12007, 203, 'NK-1K0698151', 'Fékbetét hátsó 2', 9800, NULL, NULL, 'NORM', 25, 'Normál', 'DB', 'darab', 'M1',
        'Fék', datetime('now', '-1 days')),
       (12008, 203, 'NK-5Q0129620', 'Légszűrő', 4200, NULL, NULL, 'NORM', 25, 'Normál', 'DB', 'darab', 'M2',
        'Szűrő', datetime('now', '-1 days')),
       (12009, 203, 'NK-6R0820803', 'Pollenszűrő', 3900, NULL, NULL, 'NORM', 25, 'Normál', 'DB', 'darab', 'M2',
        'Szűrő', datetime('now', '-1 days')),
       (12010, 203, 'NK-N10607701', 'Gyújtógyertya', 2900, NULL, NULL, 'NORM', 25, 'Normál', 'DB', 'darab', 'M4',
        'Gyújtás', datetime('now', '-1 days'));

INSERT INTO supplier_ref_temp_diff (artnumber, cus_id, modified_price, modified_margin, modified_supersession)
VALUES ('NK-1K0615301AA', 203, 'y', NULL, NULL),
       ('NK-03L115562', 203, 'y', NULL, NULL),
       ('NK-5Q0698151', 203, 'y', 'y', NULL),
       ('NK-8W0698451', 203, 'y', NULL, 'y');
