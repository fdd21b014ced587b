-- The purchase side of the demo's parts: the wholesaler's stock-filling price of each part
-- (supplier price type 2, about two thirds of the list price), and the supplier order's
-- lines priced at that type, so a new order line proposes what the wholesaler charges.
INSERT INTO sup_price (sup_id, art_number, price_type, price, art_name, unit_id)
SELECT 203, a.art_number, 2, round(a.list_price * 0.68), a.art_name, a.art_unit_id
  FROM article a
 WHERE a.art_id BETWEEN 101 AND 122 AND a.list_price > 0 AND a.deleted IS NULL
   AND NOT EXISTS (SELECT 1 FROM sup_price s WHERE s.sup_id = 203 AND s.art_number = a.art_number
                                             AND s.price_type = 2);
-- The counter's demo parts that no supplier prices yet are bought at the wholesaler too.
INSERT INTO sup_price (sup_id, art_number, price_type, price, art_name, unit_id)
SELECT 203, a.art_number, 2, round(a.list_price * 0.68), a.art_name, a.art_unit_id
  FROM article a
 WHERE a.art_id < 101 AND a.list_price > 0 AND a.deleted IS NULL
   AND NOT EXISTS (SELECT 1 FROM sup_price s WHERE s.art_number = a.art_number);

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
SELECT (SELECT max(param_id) + 1 FROM system_params), 100, 'suplier_price', 'N', NULL, 2, NULL,
       'Szállítói rendelés tételének beszerzési ártípusa'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'suplier_price');
