-- The voucher-writing speed test: its right, the test supplier, the fifty test parts it
-- receives and the prefix its technical invoices are numbered in ("TEST").
INSERT INTO zsm_function (function_code, description)
SELECT 'speed_test', 'Bizonylat felírási teszt'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function WHERE function_code = 'speed_test');
INSERT INTO zsm_user_right (user_id, function_code)
SELECT 1, 'speed_test'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_user_right WHERE user_id = 1 AND function_code = 'speed_test');

INSERT INTO customer (cus_id, cus_name) VALUES (88001, 'Teszt Szállító (sebességteszt)');

INSERT INTO prefix (prefix_id, prefix_value, site_id, movetype_id, in_out, inv_type_id, description)
VALUES (99610, 'TEST', 1, 2, 1, 3, 'Sebességteszt számlái');

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50)
INSERT INTO article (art_id, art_number, art_name, artgroup_id, art_unit_id, certified_purchprice)
SELECT 88000 + i, 'TEST' || i, 'Teszt cikk ' || i, 1, 1, 100 FROM n;
