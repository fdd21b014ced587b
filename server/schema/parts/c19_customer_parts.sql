-- Who keeps the supplier part references and the customers' own part numbers (the
-- demo's administrator does), and a demo fleet customer's own numbers.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('supplier_part_ref', 'Szállítói és vevői cikkszámok');
INSERT OR IGNORE INTO zsm_user_right VALUES (1, 'supplier_part_ref');

INSERT OR IGNORE INTO cus_article (cus_id, art_id, cus_part_number) VALUES (2, 101, 'DFK-FEK-01');
