-- The parts store's documents of the dealer-data export: November's store booking with a
-- sold and a work-item line and the two moves behind them, and a store voucher of
-- December that issues brake discs for internal use and takes back an oil filter.

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (37241, 100, 'not_inv_storemoves', 'F', NULL, NULL, NULL, 'Nem számlás raktári bizonylatok exportja'),
    (37242, 100, 'send_store_byitem', 'F', NULL, NULL, NULL, 'Raktári könyvelés küldése mozgásonként'),
    (37243, 100, 'Store_booking_prefix', 'S', NULL, NULL, 'RKV', 'Raktári könyvelés előtagja');

INSERT INTO inv_booking_codes (book_id, booking_category_id, booking_code, k_jogc_id, in_out_flag, description,
                               costcover_id)
VALUES (37241, 4, 'RKALK', 'E41', 2, 'Alkatrész eladás ELÁBÉ', 3),
       (37242, 4, 'RKMUNK', 'E42', 1, 'Munkalap anyagköltség', 39601);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('INV_BOOKING_CODES', 1, '37241', 'Alkatrész eladás beszerzési értéke'),
    ('INV_BOOKING_CODES', 1, '37242', 'Munkalap anyagköltsége');

-- The parts the moves carry, of the parts' sales group (articles of their own, so that no
-- other stock changes by them).
INSERT INTO article (art_id, art_number, art_name, artgroup_id, art_unit_id, tax_id, art_booking_group_id) VALUES
    (37241, '1K0615301AB', 'Féktárcsa első', 2, 1, 1, 1),
    (37242, '03L115562B', 'Olajszűrő', 1, 1, 1, NULL);

INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, description) VALUES
    (37241, 'RBE', 1, 1, 'Raktári bevételezés'),
    (37242, 'RBF', 1, 2, 'Raktári belső felhasználás'),
    (37243, 'RKV', 1, NULL, 'Raktári könyvelés');

-- The moves name no site: they are the own site's; place type 7 is outside the stores.
-- The receipt voucher of the booked moves, and the voucher of internal use.
INSERT INTO voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, prefix_id, movetype, voucher_date,
                     site_id, usr_id, record_date, memo, cus_id)
VALUES (37241, 'RBE', 2026, 1, 37241, 2, '2026-11-12 00:00:00', 1, 1, '2026-11-12 10:20:00', 'Féktárcsa beérkezés', 3),
       (37242, 'RBF', 2026, 1, 37242, 7, '2026-12-15 00:00:00', 1, 1, '2026-12-15 11:05:00', 'Műhely belső felhasználás',
        NULL);
INSERT INTO storemove (storemove_id, voucher_id, art_id, quantity, certified_purchprice, movetype_id, item_no, move_date,
                       record_create_date, from_site, from_storetype_id, from_stock_id, to_site, to_storetype_id,
                       to_stock_id, costcover_id, book_id)
VALUES
    -- Brake discs bought into the main store, and a surplus found there at the count.
    (37241, 37241, 37241, 3, 1250.5, 2, 1, '2026-11-12 00:00:00', '2026-11-12 10:20:00', NULL, 7, NULL, NULL, 1, 1, NULL,
     37241),
    (37242, 37241, 37241, 1, 1250.5, 9, 2, '2026-11-20 00:00:00', '2026-11-20 15:00:00', NULL, 7, 3, NULL, 1, 1, 39601,
     NULL),
    -- Three discs issued for internal use, one oil filter taken back against its direction.
    (37243, 37242, 37241, 3, 1250.5, 7, 1, '2026-12-15 00:00:00', '2026-12-15 11:05:00', NULL, 1, 1, NULL, 7, NULL, NULL,
     37241),
    (37244, 37242, 37242, 1, 200, 8, 2, '2026-12-15 00:00:00', '2026-12-15 11:05:00', NULL, 1, 1, NULL, 7, NULL, 39601,
     NULL);

INSERT INTO booking_head (booking_id, booking_prefix, booking_year, booking_serial, booking_date, cre_date, value,
                          usr_id)
VALUES (37241, 'RKV', 2026, 1, '2026-11-30 00:00:00', '2026-12-01 00:00:00', 4551.5, 1);
INSERT INTO booking_items (booking_item_id, booking_id, storemove_id, item_no, value) VALUES
    (37241, 37241, 37241, 1, 3751.5),
    (37242, 37241, 37242, 2, 1250.5);
INSERT INTO booking_sent (booking_sent_id, booking_id, item_no, def_in_out, value, movetype, witype_id, store_book_id,
                          invoice_book_id, s_costcover_id, b_costcover_id, artgroup_id, other_site_id,
                          customer_dealertype, from_book, to_book, servicetype)
VALUES (37241, 37241, 1, 1, 3751.5, 2, NULL, 37241, NULL, NULL, 3, 1, NULL, 'A', NULL, 'F01', 'S001002000'),
       (37242, 37241, 2, 1, -1500, NULL, 2, NULL, 37242, 39601, NULL, NULL, 2, NULL, 'SZ1 ', ' F01', NULL);
