-- A small Hungarian demo stock for the parts, repair-order and deal windows, on the
-- two demo sites and their stores: part groups and margin groups, parts at locators,
-- the document prefixes those windows number under, and buyer and supplier orders.

UPDATE margin SET margin_value = 25 WHERE margin_id = 2;
UPDATE margin SET margin_value = 35 WHERE margin_id = 3;
INSERT INTO margin (margin_id, code, description, margin_value) VALUES
    (101, 'A', 'Alap árrés', 25), (102, 'B', 'Emelt árrés', 35);

INSERT INTO artgroup (artgroup_id, code, description, margin_id) VALUES
    (101, 'FEKR', 'Fékrendszer', 101), (102, 'SZUR', 'Szűrők', 101),
    (103, 'OLAJF', 'Olajok és folyadékok', 102), (104, 'KAR', 'Karosszéria', 102);

INSERT INTO art_unit (unit_id, code) VALUES (4, 'KLT');
INSERT INTO params_name VALUES ('ART_UNIT', 1, 4, NULL, 'készlet', NULL);

INSERT INTO article (art_id, art_number, art_name, artgroup_id, art_unit_id, locator, list_price, tax_id, margin_id)
VALUES
    (101, '1K0698151A', 'Fékbetét első', 101, 1, 'A-01-03', 18900, 1, 101),
    (102, '5Q0615601G', 'Féktárcsa hátsó', 101, 1, 'A-01-04', 24500, 1, 101),
    (103, '1K0611701', 'Fékfolyadék-tartály', 101, 1, 'A-02-01', 6200, 1, 101),
    (104, 'WHT005405', 'Fékbetét kopásjelző', 101, 1, 'A-02-02', 2100, 1, 101),
    (105, '7N0698451', 'Fékpofa készlet', 101, 4, 'A-02-03', 31800, 1, 101),
    (106, '1K0614117', 'Fékcső első', 101, 1, 'A-02-04', 4900, 1, 101),
    (107, '04E115561H', 'Olajszűrő betét', 102, 1, 'B-01-01', 3600, 1, 101),
    (108, '5Q0129620B', 'Levegőszűrő', 102, 1, 'B-01-02', 7400, 1, 101),
    (109, '5Q0819653', 'Pollenszűrő', 102, 1, 'B-01-03', 8900, 1, 101),
    (110, '1K0127434B', 'Üzemanyagszűrő', 102, 1, 'B-01-04', 11200, 1, 101),
    (111, '5Q0819644A', 'Aktívszenes pollenszűrő', 102, 1, 'B-02-01', 12300, 1, 101),
    (112, '06L115562B', 'Olajszűrő', 102, 1, 'B-02-02', 4100, 1, 101),
    (113, 'G052195M4', 'Motorolaj 5W-30 1 l', 103, 2, 'C-01-01', 4200, 1, 102),
    (114, 'G052577M2', 'Motorolaj 0W-20 1 l', 103, 2, 'C-01-02', 4900, 1, 102),
    (115, 'B000750M3', 'Fékfolyadék DOT4 1 l', 103, 2, 'C-01-03', 3900, 1, 102),
    (116, 'G013A8JM1', 'Fagyálló G13 1,5 l', 103, 2, 'C-01-04', 5600, 1, 102),
    (117, 'G052164M2', 'Ablakmosó folyadék 3 l', 103, 2, 'C-02-01', 2400, 1, 102),
    (118, 'G055175A2', 'Váltóolaj 1 l', 103, 2, 'C-02-02', 7800, 1, 102),
    (119, '5G0807221', 'Első lökhárító', 104, 1, 'D-01-01', 96000, 1, 102),
    (120, '5G0821105', 'Első sárvédő bal', 104, 1, 'D-01-02', 54000, 1, 102),
    (121, '5G0857507', 'Visszapillantó tükör jobb', 104, 1, 'D-01-03', 42000, 1, 102),
    (122, '5G0853651', 'Hűtőrács', 104, 1, 'D-02-01', 28500, 1, 102),
    (123, '5G6955427', 'Ablaktörlő lapát készlet', 104, 4, 'D-02-02', 9800, 1, 102),
    (124, '5G0807421', 'Hátsó lökhárító', 104, 1, 'D-02-03', 88000, 1, 102);

-- Own stock at the locators of the Budapest and Győr stores.
INSERT INTO store (store_id, art_id, storetype_id, stock_id, site_id, location, quantyty, storeprice)
SELECT 100 + art_id, art_id, 1, 1, 1, locator, (art_id % 7) + 2, round(list_price / 1.3, 0) FROM article
 WHERE art_id BETWEEN 101 AND 124;
INSERT INTO store (store_id, art_id, storetype_id, stock_id, site_id, location, quantyty, storeprice)
SELECT 200 + art_id, art_id, 1, 2, 2, locator, (art_id % 3) + 1, round(list_price / 1.3, 0) FROM article
 WHERE art_id BETWEEN 101 AND 112;

-- The year-end closing of the Budapest store gets its per-article totals.
INSERT INTO store_close (store_close_item_id, store_close_id, art_id, quantity, price)
SELECT 100 + art_id, 1, art_id, (art_id % 7) + 2, round(list_price / 1.3, 0) FROM article WHERE art_id BETWEEN 101 AND 124;
INSERT INTO store_close_stock (store_close_stock_id, store_close_id, stock_id, art_id, quantity, price)
SELECT 100 + art_id, 1, 1, art_id, (art_id % 7) + 2, round(list_price / 1.3, 0) FROM article
 WHERE art_id BETWEEN 101 AND 124;

INSERT INTO store_min_max (store_min_max_id, art_id, stock_id, min_quantity, max_quantity) VALUES
    (101, 107, 1, 5, 20), (102, 113, 1, 10, 40), (103, 101, 1, 2, 8);
INSERT INTO stock_brand (stock_id, brand_id) SELECT stock_id, 1 FROM stock WHERE stock_id IN (1, 2);

-- Document prefixes of the parts and workshop documents (the existing ones keep theirs).
INSERT INTO prefix (prefix_id, prefix_value, site_id, movetype_id, description)
SELECT v.id, v.code, 1, v.movetype, v.name FROM (
    SELECT 101 id, 'SZL' code, 11 movetype, 'Szállítólevél' name UNION ALL
    SELECT 102, 'BEV', 2, 'Bevételezés' UNION ALL
    SELECT 103, 'ATR', 9, 'Átraktározás' UNION ALL
    SELECT 104, 'VR', 3, 'Vevői rendelés' UNION ALL
    SELECT 105, 'SZR', 10, 'Szállítói rendelés' UNION ALL
    SELECT 107, 'MUN', NULL, 'Munkalap' UNION ALL
    SELECT 108, 'SZSZ', 1, 'Szállítói számla') v
 WHERE NOT EXISTS (SELECT 1 FROM prefix p WHERE p.prefix_value = v.code);

-- An open buyer order and a partly delivered one, and a supplier order.
INSERT INTO buyer_order_head (buyer_order_head_id, cus_id, site_id, order_prefix, order_year, order_serial,
                              order_cre_date, order_state_id, cre_usr)
VALUES (101, 1, 1, 'VR', 2026, 101, '2026-11-30 09:15:00', 10, 1),
       (102, 1, 1, 'VR', 2026, 102, '2026-12-02 14:40:00', 40, 1);
INSERT INTO buyer_order (buyer_order_id, buyer_order_head_id, item_no, art_id, ordered_quantity,
                         complete_quantity, reserved_quantity, order_price, order_state_id, site_id, cus_id)
VALUES (101, 101, 1, 119, 1, 0, 0, 96000, 10, 1, 1),
       (102, 101, 2, 120, 1, 0, 1, 54000, 10, 1, 1),
       (103, 102, 1, 113, 5, 3, 0, 4200, 40, 1, 1);
INSERT INTO supplier_order_head (supplier_order_head_id, order_prefix, order_year, order_serial, order_state_id,
                                 cus_id, site_id, order_cre_date, cre_usr)
VALUES (101, 'SZR', 2026, 101, 20, 1, 1, '2026-12-03 10:00:00', 1);
INSERT INTO supplier_order (supplier_order_id, supplier_order_head_id, item_no, art_id, buyer_order_id,
                            ordered_quantity, order_price)
VALUES (101, 101, 1, 119, 101, 1, 74000), (102, 101, 2, 107, NULL, 10, 2800);
UPDATE buyer_order SET supplier_order_id = 101 WHERE buyer_order_id = 101;
