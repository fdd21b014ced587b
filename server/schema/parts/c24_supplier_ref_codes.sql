-- Supplier part references: the factory status code (a user statistical code whose
-- margin lowers the recommended price), the index code, the country of production, the
-- recommended price in its own currency, the replacement chain, and the exchange-part
-- data of Ford and the discount data of Daimler.

ALTER TABLE supplier_ref ADD COLUMN ford_mli INTEGER;
ALTER TABLE supplier_ref ADD COLUMN index_code VARCHAR2(30);
ALTER TABLE supplier_ref ADD COLUMN country_of_production VARCHAR2(3);
ALTER TABLE user_statcode ADD COLUMN mli_margin NUMBER(8,4);
ALTER TABLE supplier_ref ADD COLUMN recommended_curr_price NUMBER(16,4);
ALTER TABLE supplier_ref ADD COLUMN recommended_currency_id INTEGER;
ALTER TABLE supplier_ref ADD COLUMN prev_part_number VARCHAR2(40);
ALTER TABLE supplier_ref ADD COLUMN next_part_number VARCHAR2(40);
ALTER TABLE supplier_ref ADD COLUMN fo_cikkszam VARCHAR2(40);
ALTER TABLE supplier_ref ADD COLUMN repltypecode VARCHAR2(10);
ALTER TABLE supplier_ref ADD COLUMN ford_eurocode VARCHAR2(30);
ALTER TABLE supplier_ref ADD COLUMN ford_origin_code VARCHAR2(10);
ALTER TABLE supplier_ref ADD COLUMN ford_return_price NUMBER(16,4);
ALTER TABLE supplier_ref ADD COLUMN modelcode VARCHAR2(30);
ALTER TABLE supplier_ref ADD COLUMN hazardcode VARCHAR2(30);
ALTER TABLE supplier_ref ADD COLUMN division_code VARCHAR2(10);
ALTER TABLE supplier_ref ADD COLUMN daimler_rabatt_group VARCHAR2(10);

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
UPDATE supplier_ref SET ford_mli = 9025, index_code = 'IX-FEK', country_of_production = 'DE',
                        recommended_curr_price = 46.5, recommended_currency_id = 2, prev_part_number = '1K0698151',
                        fo_cikkszam = '1K0698151A', repltypecode = '1A'
 WHERE supplier_ref_id = 9011;
INSERT INTO supplier_ref (supplier_ref_id, cus_id, artnumber, art_descripion, price, currency_id, recomended_price,
                          art_unit, artgroup_id, tax_id, ford_mli, index_code, country_of_production, last_modified)
VALUES (9024, 3, '1K0698451', 'Bremsbacken hinten', 0, 2, 21800, 1, 101, 1, 9026, 'IX-FEK', 'CZ',
        '2026-11-12 00:00:00');
