-- The stock move of another site's delivery note that a temporary item takes in, and a
-- demo note from the second site to the first on its way (one of its two lines taken in).
ALTER TABLE move_temp_item ADD COLUMN site_srm_id INTEGER;
INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, movetype_id, description, prefix_group_id, ser_length)
    VALUES (5601, 'TKK', 2, 2, 26, 'Telepközi kiadás', 4, 6);
INSERT INTO voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, prefix_id, movetype, in_out_flag,
                     voucher_date, site_id, other_site_id, memo)
    VALUES (5601, 'TKK', 2026, 1, 5601, 26, 2, '2026-12-14 00:00:00', 2, 1, 'Győrből Budapestre');
INSERT INTO storemove (storemove_id, voucher_id, art_id, quantity, certified_quantity, movetype_id, move_date,
                       from_site, from_storetype_id, from_stock_id, to_site, to_cus_link_id)
VALUES (5601, 5601, 101, 2, 0, 26, '2026-12-14 00:00:00', 2, 1, 1, 1, 3),
       (5602, 5601, 102, 1, 1, 26, '2026-12-14 00:00:00', 2, 1, 1, 1, 3);
