-- Demo data of the parts statistics (turnover speed, article movement, the sales report
-- and the consignment settlement): four parts with receipts and sales of the last months
-- (yesterday's among them), a store closing of this month and one of last month, a
-- supplier price and open supplier orders, and a consignment store at a customer with
-- stock in it. Dates follow the day the database is made.

INSERT INTO custype_link (custype_link_id, cus_id, custype_id, deleted) VALUES (8301, 8301, 2, NULL);
INSERT INTO customer (cus_id, cus_name, cus_postcode, cus_city, cus_address)
    VALUES (8301, 'Dunántúli Autójavító Kft.', '9024', 'Győr', 'Szent Imre út 41.'),
           (8302, 'Szabó Réka', '1117', 'Budapest', 'Bartók Béla út 102.');

INSERT INTO article (art_id, art_number, art_name, artgroup_id, art_unit_id, locator, stock_kept, tax_id,
                     margin_id, list_price, certified_purchprice, storeprice, permanent)
    VALUES (8301, '1K0698451J', 'Fékbetét hátsó', 2, 1, 'A-03-01', 'Y', 1, 2, 16200, 10400, 10400, 'y'),
           (8302, '04E115561B', 'Olajszűrő', 1, 1, 'B-01-07', 'Y', 1, 2, 3100, 1900, 1900, NULL),
           (8303, '5Q0513049FB', 'Lengéscsillapító hátsó', 2, 1, 'C-04-02', 'Y', 1, 2, 31500, 21000, 21000, NULL),
           (8304, '1K0955425A', 'Ablaktörlő lapát', 1, 1, 'A-07-11', 'Y', 1, 2, 5400, 3300, 3300, NULL);
INSERT INTO article_statcode (art_id, statcode_id) VALUES (8301, 10810), (8302, 10810), (8303, 10812);
INSERT INTO sup_price (sup_id, art_number, price_type, price)
    VALUES (1, '1K0698451J', 1, 10650), (1, '04E115561B', 1, 1950), (1, '5Q0513049FB', 1, 21400);

INSERT INTO voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, cus_id)
    VALUES (8301, 'BEV', 2026, 8301, NULL), (8302, 'KIA', 2026, 8302, 8301), (8303, 'KIA', 2026, 8303, 8302),
           (8304, 'KIA', 2026, 8304, 8301);
-- Receipts two months ago, sales two months ago, last month and yesterday.
INSERT INTO storemove (storemove_id, voucher_id, art_id, quantity, certified_purchprice, movetype_id, move_date,
                       from_site, from_storetype_id, to_site, to_storetype_id, to_stock_id)
    VALUES (8301, 8301, 8301, 12, 10400, 1, datetime('now', 'start of month', '-2 months', '+2 days'), NULL, NULL, 1, 1, 1),
           (8302, 8301, 8302, 40, 1900, 1, datetime('now', 'start of month', '-2 months', '+2 days'), NULL, NULL, 1, 1, 1),
           (8303, 8301, 8303, 4, 21000, 1, datetime('now', 'start of month', '-2 months', '+2 days'), NULL, NULL, 1, 1, 1);
INSERT INTO storemove (storemove_id, voucher_id, art_id, quantity, certified_purchprice, movetype_id, move_date,
                       from_site, from_storetype_id, from_stock_id, to_site, to_storetype_id, to_cus_id)
    VALUES (8304, 8302, 8301, 4, 10400, 4, datetime('now', 'start of month', '-2 months', '+10 days'), 1, 1, 1, NULL, 0, 8301),
           (8305, 8302, 8302, 10, 1900, 4, datetime('now', 'start of month', '-1 months', '+5 days'), 1, 1, 1, NULL, 0, 8301),
           (8306, 8303, 8302, 6, 1900, 4, date('now', '-1 day') || ' 10:15:00', 1, 1, 1, NULL, 0, 8302),
           (8307, 8304, 8301, 2, 10400, 4, date('now', '-1 day') || ' 11:40:00', 1, 1, 1, NULL, 0, 8301);
INSERT INTO store (store_id, art_id, storetype_id, stock_id, quantyty, site_id)
    VALUES (8301, 8301, 1, 1, 6, 1), (8302, 8302, 1, 1, 24, 1), (8303, 8303, 1, 1, 4, 1);

-- Closings of last month and of this month (on its first day).
INSERT INTO store_close_head (store_close_id, stock_id, close_date)
    VALUES (8301, 1, date('now', 'start of month', '-1 months') || ' 00:00:00'),
           (8302, 1, date('now', 'start of month') || ' 00:00:00');
INSERT INTO store_close (store_close_item_id, store_close_id, art_id, quantity, price, site_id)
    VALUES (8301, 8301, 8301, 8, 10400, 1), (8302, 8301, 8302, 40, 1900, 1), (8303, 8301, 8303, 4, 21000, 1),
           (8304, 8302, 8301, 8, 10400, 1), (8305, 8302, 8302, 30, 1900, 1), (8306, 8302, 8303, 4, 21000, 1);

INSERT INTO supplier_order_head (supplier_order_head_id, order_prefix, order_year, order_serial, site_id, order_cre_date)
    VALUES (8301, 'SZR', 2026, 8301, 1, datetime('now', '-3 days'));
INSERT INTO supplier_order (supplier_order_id, supplier_order_head_id, art_id, ordered_quantity, complete_quantity)
    VALUES (8301, 8301, 8301, 6, 0), (8302, 8301, 8304, 10, 0);

-- The consignment store at the Győr workshop and what lies in it.
INSERT INTO stock (stock_id, code, name, site_id, deleted, storetype_id)
    VALUES (8301, 'BIZ1', 'Bizományosi raktár Győr', 1, NULL, 4);
INSERT INTO store (store_id, art_id, storetype_id, stock_id, quantyty, site_id)
    VALUES (8304, 8301, 1, 8301, 4, 1), (8305, 8303, 1, 8301, 2, 1), (8306, 8304, 1, 8301, 0, 1);

-- The parts statistics menu is for those with the right; the demo administrator has it.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('store_statistic', 'Alkatrész statisztika');
INSERT OR IGNORE INTO zsm_user_right VALUES (1, 'store_statistic');
