-- Consignment settlements: the vouchers (move type 15, prefix "BIZ") that settle what
-- left a consignment warehouse in a period, and the right to open and write them.
INSERT INTO prefix (prefix_id, prefix_value, site_id, movetype_id, description)
SELECT 6901, 'BIZ', 1, NULL, 'Bizományosi elszámolás'
 WHERE NOT EXISTS (SELECT 1 FROM prefix p WHERE p.prefix_value = 'BIZ');

INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('consign_account', 'Bizományosi elszámolás');
INSERT OR IGNORE INTO zsm_user_right VALUES (1, 'consign_account');

-- A consigning workshop whose parts lie in the Győr consignment warehouse: two parts
-- went out last month (still to settle), and the settlement of the month before,
-- already assigned.
INSERT INTO customer (cus_id, cus_name, cus_cessnum, cus_postcode, cus_city, cus_address, cus_firm_flg)
    VALUES (6901, 'Rába-Parts Bizományi Kft.', '14236587-2-08', '9027', 'Győr', 'Puskás Tivadar utca 14.', 'y');
INSERT INTO voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, cus_id, movetype, voucher_date, site_id,
                     usr_id)
    VALUES (6901, 'KIA', 2026, 6901, 8301, 4, date('now', 'start of month', '-1 months', '+6 days') || ' 00:00:00', 1, 1);
INSERT INTO storemove (storemove_id, voucher_id, art_id, quantity, certified_quantity, certified_purchprice,
                       movetype_id, move_date, from_site, from_storetype_id, from_stock_id, from_cus_id)
    VALUES (6901, 6901, 8301, 2, 0, 10400, 4, date('now', 'start of month', '-1 months', '+6 days') || ' 09:20:00', 1,
            4, 8301, 6901),
           (6902, 6901, 8303, 1, 0, 21000, 4, date('now', 'start of month', '-1 months', '+6 days') || ' 09:20:00', 1,
            4, 8301, 6901);
INSERT INTO voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, cus_id, movetype, voucher_date, site_id,
                     usr_id, prefix_id, supply_voucher_number)
    VALUES (6902, 'BIZ', CAST(strftime('%Y', date('now', 'start of month', '-1 months', '-1 days')) AS INTEGER), 1, 6901, 15, date('now', 'start of month', '-1 months', '-1 days') || ' 00:00:00', 1, 1,
            6901, strftime('%Y.%m.%d', date('now', 'start of month', '-2 months')) || ' - ' ||
            strftime('%Y.%m.%d', date('now', 'start of month', '-1 months', '-1 days')));
INSERT INTO storemove (storemove_id, voucher_id, art_id, quantity, certified_quantity, certified_purchprice,
                       movetype_id, move_date, from_site, from_cus_id)
    VALUES (6903, 6902, 8304, 3, 3, 3300, 15, date('now', 'start of month', '-1 months', '-1 days') || ' 00:00:00', 1,
            6901);
