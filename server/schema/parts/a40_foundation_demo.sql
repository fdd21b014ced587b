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

-- The partners of the demo documents.
INSERT INTO customer (cus_id, cus_name, cus_firm_flg, cus_postcode, cus_city, cus_address) VALUES
    (201, 'Bakonyi Fuvar Kft.', 'Y', '8200', 'Veszprém', 'Ipar utca 12.'),
    (202, 'Horváth Éva', 'M', '1118', 'Budapest', 'Bartók Béla út 40.'),
    (203, 'Autóalkatrész Nagyker Zrt.', 'Y', '2040', 'Budaörs', 'Szabadság út 117.');

-- An open buyer order and a partly delivered one, and a supplier order.
INSERT INTO buyer_order_head (buyer_order_head_id, cus_id, site_id, order_prefix, order_year, order_serial,
                              order_cre_date, order_state_id, cre_usr)
VALUES (101, 201, 1, 'VR', 2026, 101, '2026-11-30 09:15:00', 10, 1),
       (102, 202, 1, 'VR', 2026, 102, '2026-12-02 14:40:00', 40, 1);
INSERT INTO buyer_order (buyer_order_id, buyer_order_head_id, item_no, art_id, ordered_quantity,
                         complete_quantity, reserved_quantity, order_price, order_state_id, site_id, cus_id)
VALUES (101, 101, 1, 119, 1, 0, 0, 96000, 10, 1, 201),
       (102, 101, 2, 120, 1, 0, 1, 54000, 10, 1, 201),
       (103, 102, 1, 113, 5, 3, 0, 4200, 40, 1, 202);
INSERT INTO supplier_order_head (supplier_order_head_id, order_prefix, order_year, order_serial, order_state_id,
                                 cus_id, site_id, order_cre_date, cre_usr)
VALUES (101, 'SZR', 2026, 101, 20, 203, 1, '2026-12-03 10:00:00', 1);
INSERT INTO supplier_order (supplier_order_id, supplier_order_head_id, item_no, art_id, buyer_order_id,
                            ordered_quantity, order_price)
VALUES (101, 101, 1, 119, 101, 1, 74000), (102, 101, 2, 107, NULL, 10, 2800);
UPDATE buyer_order SET supplier_order_id = 101 WHERE buyer_order_id = 101;

-- Three repair orders of the Budapest site: one in progress, one closed, one invoiced;
-- the first has a line of every kind.
INSERT INTO workform (wkf_id, car_id, visit_date, wkf_prefix, wkf_year, wkf_serial, cre_date, wkstat_id, km_no,
                      cus_memo, worktype_id, wptype_id, payer, owner, advisor, site_id, brand_id)
VALUES (101, 4, '2026-12-14 08:00:00', 'MUN', 2026, 101, '2026-12-14 08:05:00', 2, 48200,
        'Fékek zajosak, olajcsere esedékes.', 1, 1, 201, 201, 2, 1, 1),
       (102, 5, '2026-12-08 07:45:00', 'MUN', 2026, 102, '2026-12-08 07:50:00', 9, 96300,
        'Éves szerviz.', 1, 1, 202, 202, 2, 1, 1),
       (103, 4, '2026-11-20 09:30:00', 'MUN', 2026, 103, '2026-11-20 09:35:00', 12, 45100,
        'Ablaktörlő csere.', 1, 1, 201, 201, 2, 1, 1);
INSERT INTO job (job_id, wkf_id, job_name, job_status, description, wptype_id, worktype_id, cre_date) VALUES
    (101, 101, 'Fékjavítás', 2, 'Első fékbetét és tárcsa csere', 1, 1, '2026-12-14 08:10:00'),
    (102, 101, 'Olajcsere', 2, 'Motorolaj és szűrő csere', 1, 1, '2026-12-14 08:12:00'),
    (103, 102, 'Éves szerviz', 9, 'Szűrők cseréje, átvizsgálás', 1, 1, '2026-12-08 08:00:00'),
    (104, 103, 'Ablaktörlő csere', 12, 'Ablaktörlő lapátok cseréje', 1, 1, '2026-11-20 09:40:00');
INSERT INTO work_item (witem_id, job_id, witype_id, art_id, art_number, description, memo, quantity, price,
                       discount, tax_rate, item_no, complete_quantity)
VALUES (101, 101, 1, 101, '1K0698151A', 'Fékbetét első', NULL, 1, 18900, 0, 27, 1, 1),
       (102, 101, 2, NULL, NULL, 'Fékbetét csere munkadíj', NULL, 1.2, 16500, 0, 27, 2, 0),
       (103, 101, 3, NULL, NULL, 'Féktisztító spray', NULL, 1, 1900, 0, 27, 3, 0),
       (104, 101, 4, NULL, NULL, 'Féktárcsa esztergálás (alvállalkozó)', NULL, 2, 7500, 0, 27, 4, 0),
       (105, 101, 7, NULL, NULL, 'Csereautó 1 nap', NULL, 1, 9900, 0, 27, 5, 0),
       (106, 101, 8, NULL, NULL, NULL, 'A fékfolyadék cseréje a következő szervizen esedékes.', 0, 0, 0, 0, 6, 0),
       (107, 102, 1, 113, 'G052195M4', 'Motorolaj 5W-30 1 l', NULL, 4.5, 4200, 0, 27, 1, 4.5),
       (108, 102, 1, 107, '04E115561H', 'Olajszűrő betét', NULL, 1, 3600, 0, 27, 2, 1),
       (109, 102, 2, NULL, NULL, 'Olajcsere munkadíj', NULL, 0.5, 16500, 0, 27, 3, 0),
       (110, 103, 1, 108, '5Q0129620B', 'Levegőszűrő', NULL, 1, 7400, 0, 27, 1, 1),
       (111, 103, 2, NULL, NULL, 'Éves átvizsgálás munkadíj', NULL, 2, 16500, 0, 27, 2, 0),
       (112, 104, 1, 123, '5G6955427', 'Ablaktörlő lapát készlet', NULL, 1, 9800, 0, 27, 1, 1),
       (113, 104, 2, NULL, NULL, 'Ablaktörlő csere munkadíj', NULL, 0.2, 16500, 0, 27, 2, 0);

-- Two advance bookings, and a week of leave for two mechanics.
INSERT INTO advanced_booking (adv_book_id, site_id, car_id, cus_id, advisor, book_date, arrival_date, est_end_date,
                              status, est_price, memo, cre_date, cre_usr)
VALUES (101, 1, 5, 202, 2, '2027-01-11 08:00:00', '2027-01-11 08:00:00', '2027-01-11 16:00:00', 1, 45000,
        'Vezérműszíj csere', '2026-12-15 10:20:00', 2),
       (102, 1, 4, 201, 2, '2027-01-12 09:30:00', '2027-01-12 09:30:00', '2027-01-12 12:00:00', 1, 18000,
        'Téli gumi felszerelés', '2026-12-16 14:05:00', 2);
INSERT INTO worker_schedule (wschd_id, cus_link_id, type_id, description, date_1, w_start, w_end, guid)
SELECT 100 + w.n * 10 + d.n, w.id, 2, 'Szabadság', date('2027-02-01', '+' || d.n || ' days'),
       datetime('2027-02-01 08:00:00', '+' || d.n || ' days'), datetime('2027-02-01 16:00:00', '+' || d.n || ' days'),
       'WS-' || (100 + w.n * 10 + d.n)
  FROM (SELECT 0 n, 6 id UNION ALL SELECT 1, 8) w,
       (SELECT 0 n UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4) d;

-- Two new-vehicle deals (one free, one contracted) besides the used one already there.
INSERT INTO vehicle_order (vehicle_order_id, car_guid, basic_data_id, own_order_number, new_used_flag, brand_id,
                           site_id, customer_id, customer_status, model_year, planned_price_br, list_price_full_br,
                           contract_price_br, sell_currency_id, expected_release_date)
VALUES (101, NULL, '101', 'UJ-2026-101', 'new', 1, 1, NULL, 0, 2026, 11900000, 11900000, NULL, 1, NULL),
       (102, NULL, '102', 'UJ-2026-102', 'new', 1, 1, 202, 3, 2026, 13400000, 13400000, 12990000, 1,
        '2027-01-20 00:00:00');

-- A negotiation of the "TN" prefix with one quotation for the free deal.
INSERT INTO vhc_negotiation (id, serial_number, serial_number_prefix, serial_number_year, serial_number_serial,
                             cus_id, guid, status_id, create_date, usr_id)
VALUES (101, 'TN/2024/1', 'TN', 2024, 1, 202, '7C1D2E3F40514A6B8C9D0E1F2A3B4C51', 1, '2024-05-14 10:00:00', 2);
INSERT INTO ncar_bid (bid_id, bid_number, own_order_number, create_date, cus_id, bid_status, ncar_basic_datas_id,
                      bid_usr, bid_expiry)
VALUES (101, 'TN/2024/1-1', 'UJ-2026-101', '2024-05-14 10:30:00', 202, 1, '101', 2, '2024-06-14 00:00:00');
