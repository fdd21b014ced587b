-- The book price history of a part: every change of its stock-keeping price with the
-- movement that caused it, recomputed for a period by CALCULATE_PURCHPRICE_HISTORY. The
-- closing dates say how far the books are closed: type 3 the last stock closing (a new
-- period starts the day after it), type 4 the closing no recomputation may reach into.

CREATE TABLE close_dates (
    type   INTEGER PRIMARY KEY,
    c_date DATE NOT NULL
);
INSERT INTO close_dates (type, c_date) VALUES (3, '2026-06-30 00:00:00');
INSERT INTO close_dates (type, c_date) VALUES (4, '2026-03-31 00:00:00');

CREATE TABLE purchprice_history (
    purchprice_history_id INTEGER PRIMARY KEY,
    art_id                INTEGER NOT NULL,
    mod_date              DATE NOT NULL,
    new_price             NUMBER(16,4),
    valid                 VARCHAR2(1),
    ref_id                INTEGER
);
CREATE INDEX purchprice_history_art ON purchprice_history (art_id, mod_date);

-- A rear brake disc bought three times at different prices and sold once in between, so
-- that its history shows the average moving with each purchase.
INSERT INTO article (art_id, art_number, art_name, artgroup_id, art_unit_id, locator, stock_kept, tax_id,
                     margin_id, list_price, service_price, certified_purchprice, storeprice)
VALUES (10501, '8V0615601', 'Féktárcsa hátsó', 2, 1, 'A-01-05', 'Y', 1, 2, 18990, 18290, 9700, 9700);
INSERT INTO store (store_id, art_id, storetype_id, stock_id, quantyty, site_id) VALUES (10501, 10501, 1, 1, 16, 1);
INSERT INTO voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, cus_id, movetype, voucher_date,
                     site_id, prefix_id, in_out_flag)
VALUES (10501, 'BE', 2026, 412, 3, 2, '2026-07-10 09:20:00', 1, NULL, 1),
       (10502, 'BE', 2026, 488, 3, 2, '2026-08-20 10:05:00', 1, NULL, 1),
       (10503, 'KI', 2026, 1290, 1, 1, '2026-09-05 14:40:00', 1, NULL, 2),
       (10504, 'BE', 2026, 601, 3, 2, '2026-11-02 08:55:00', 1, NULL, 1);
INSERT INTO storemove (storemove_id, voucher_id, art_id, quantity, certified_purchprice, movetype_id, move_date,
                       record_create_date, storeprice, from_site, from_storetype_id, from_id, to_site,
                       to_storetype_id, to_id)
VALUES (10501, 10501, 10501, 10, 9500, 2, '2026-07-10 09:20:00', '2026-07-10 09:20:00', 9500, 1, 6, 3, 1, 1, 1),
       (10502, 10502, 10501, 5, 10400, 2, '2026-08-20 10:05:00', '2026-08-20 10:05:00', 9800, 1, 6, 3, 1, 1, 1),
       (10503, 10503, 10501, 3, 9800, 1, '2026-09-05 14:40:00', '2026-09-05 14:40:00', 9800, 1, 1, 1, 1, 6, 1),
       (10504, 10504, 10501, 4, 9400, 2, '2026-11-02 08:55:00', '2026-11-02 08:55:00', 9700, 1, 6, 3, 1, 1, 1);

-- The part search shows a part's photos below its list.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (10501, 100, 'show_part_foto', 'F', 'y', NULL, NULL, 'Cikk fotó mellékletek megmutatása a cikkeresőben');

-- The rights of the part data page's order lists; the demo administrator works with them.
INSERT INTO zsm_function (function_code, description)
SELECT 'reserve_edit', 'Vevői rendelés foglalása'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function WHERE function_code = 'reserve_edit');
INSERT INTO zsm_function (function_code, description)
SELECT 'supplier_order_view', 'Szállítói rendelés megtekintése'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function WHERE function_code = 'supplier_order_view');
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000010501', 'demo_cikk_rendelesek', 'Cikk rendelései');
INSERT INTO zsm_function_functiongroup VALUES
    ('2b7e1a40-0000-4000-8000-000000010501', 'reserve_edit'),
    ('2b7e1a40-0000-4000-8000-000000010501', 'supplier_order_view');
INSERT INTO zsm_user_functiongroup VALUES (1, '2b7e1a40-0000-4000-8000-000000010501');
