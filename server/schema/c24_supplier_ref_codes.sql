-- Supplier part references: the factory status code (a user statistical code whose
-- margin lowers the recommended price), the index code and the country of production.

ALTER TABLE supplier_ref ADD COLUMN ford_mli INTEGER;
ALTER TABLE supplier_ref ADD COLUMN index_code VARCHAR2(30);
ALTER TABLE supplier_ref ADD COLUMN country_of_production VARCHAR2(3);
ALTER TABLE user_statcode ADD COLUMN mli_margin NUMBER(8,4);

-- Demo: the index codes, two factory status codes (a running-out part sold 15 % below
-- the recommended price) and the German supplier's references with them.
INSERT INTO statcode_type (statcodetype_id, name, deleted, code) VALUES (9024, 'Index kód', NULL, 'INDEX_CODE');
INSERT INTO params_name VALUES ('STATCODE_TYPE', 1, 9024, NULL, 'Index kód', NULL);
INSERT INTO user_statcode (statcode_id, statcodetype_id, statcode, name, mli_margin) VALUES
    (9024, 9024, 'IX-FEK', 'Fékrendszer index', NULL),
    (9025, 9002, 'AKT', 'Aktív gyári cikk', 0),
    (9026, 9002, 'KIF', 'Kifutó gyári cikk', 15);
INSERT INTO params_name VALUES ('USER_STATCODE', 1, 9024, NULL, 'Fékrendszer index', NULL);
INSERT INTO params_name VALUES ('USER_STATCODE', 1, 9025, NULL, 'Aktív gyári cikk', NULL);
INSERT INTO params_name VALUES ('USER_STATCODE', 1, 9026, NULL, 'Kifutó gyári cikk', NULL);
UPDATE supplier_ref SET ford_mli = 9025, index_code = 'IX-FEK', country_of_production = 'DE' WHERE supplier_ref_id = 9011;
INSERT INTO supplier_ref (supplier_ref_id, cus_id, artnumber, art_descripion, price, currency_id, recomended_price,
                          art_unit, artgroup_id, tax_id, ford_mli, index_code, country_of_production, last_modified)
VALUES (9024, 3, '1K0698451', 'Bremsbacken hinten', 0, 2, 21800, 1, 101, 1, 9026, 'IX-FEK', 'CZ',
        '2026-11-12 00:00:00');
