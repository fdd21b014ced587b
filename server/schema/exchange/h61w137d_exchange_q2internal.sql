-- The internal vouchers of the dealer-data export: a new vehicle prepared for sale and a
-- body repair on a work form (its part goes only with the parts' switch), with the
-- switches that decide which lines go and the booking codes of internal use.

INSERT OR IGNORE INTO tables (table_id, table_name) VALUES (37221, 'INTERNAL_VOUCHER_HEAD');

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (37221, 100, 'send_internal_parts', 'F', NULL, NULL, NULL, 'Belső bizonylatok alkatrész tételeinek küldése'),
    (37222, 100, 'alv_booking', 'F', NULL, NULL, NULL, 'Alvállalkozói tételek külön könyvelése');

INSERT INTO inv_booking_codes (book_id, booking_category_id, booking_code, k_jogc_id, in_out_flag, description,
                               costcover_id)
VALUES (37221, 4, 'BUJFELK', 'L21', 2, 'Új jármű felkészítése', 38631),
       (37222, 4, 'BSZKAR', 'L22', 2, 'Belső karosszéria munka', 39602),
       (37223, 4, 'BALKFELH', 'L23', 2, 'Alkatrész belső felhasználás', 3);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('INV_BOOKING_CODES', 1, '37221', 'Új jármű felkészítése eladásra'),
    ('INV_BOOKING_CODES', 1, '37222', 'Belső karosszéria munka'),
    ('INV_BOOKING_CODES', 1, '37223', 'Alkatrész belső felhasználásra');

-- The prefixes of the two vouchers (issued, "K") and of the body shop's work forms (work
-- type 2); the vouchers' own prefix offers them to no window.
INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, wptype_id, worktype_id, description)
VALUES (37221, 'BUJ', 1, 2, NULL, NULL, 'Új gépjármű belső felhasználás'),
       (37222, 'BMK', 1, 2, 6, NULL, 'Karosszéria munkalap belső bizonylata'),
       (37223, 'MKR', 1, NULL, 6, 2, 'Karosszéria munkalap');
INSERT INTO workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, cre_date, worktype_id, wptype_id, site_id)
VALUES (37221, 20, 'MKR', 2026, 1, '2026-12-08 08:00:00', 2, 6, 1);

-- The new Kuga of the stock made ready for its buyer: the preparation and the paint
-- material of the workshop.
INSERT INTO internal_voucher_head (voucher_id, voucher_prefix, voucher_year, voucher_serial, prefix_id, voucher_date,
                                   internal_voucher_type_id, in_out_flag, site_id, memo, user_id, record_date)
VALUES (37221, 'BUJ', 2026, 1, 37221, '2026-12-09 00:00:00', 3, 2, 1, 'Kuga felkészítése átadásra', 1,
        '2026-12-09 14:05:00');
INSERT INTO internal_voucher_item (item_id, voucher_id, item_no, temptype_id, car_id, description, quantity, value,
                                   book_id, projectguid)
VALUES (37221, 37221, 1, 9, 24, 'Átadás előtti felkészítés, fóliázás eltávolítása, belső takarítás', 1, 45000, 37221,
        '{PRJ-FLOTTA-2024}');
INSERT INTO internal_voucher_item (item_id, voucher_id, item_no, temptype_id, description, quantity, value, book_id,
                                   costcover_id, wjobtype, witemtype)
VALUES (37222, 37221, 2, 7, 'Fényezési anyag', 1, 12500.5, 37222, 3, 2, 1);

-- The body repair of the demo Focus: the labour, and a part issued from the store.
INSERT INTO internal_voucher_head (voucher_id, voucher_prefix, voucher_year, voucher_serial, prefix_id, voucher_date,
                                   internal_voucher_type_id, in_out_flag, site_id, memo, user_id, car_id, wkf_id,
                                   record_date)
VALUES (37222, 'BMK', 2026, 1, 37222, '2026-12-10 00:00:00', 2, 2, 1, 'Bemutató autó sárvédő javítása', 1, 20, 37221,
        '2026-12-10 16:30:00');
INSERT INTO article (art_id, art_number, art_name, artgroup_id, art_unit_id, tax_id) VALUES
    (37221, '5K0821105A', 'Sárvédő bal első', 2, 1, 1);
INSERT INTO storemove (storemove_id, voucher_id, art_id, quantity, certified_purchprice, movetype_id, move_date,
                       record_create_date, book_id)
VALUES (37221, 0, 37221, 2, 6000, 2, '2026-12-10 00:00:00', '2026-12-10 16:30:00', 37223);
INSERT INTO internal_voucher_item (item_id, voucher_id, item_no, temptype_id, description, quantity, value, book_id,
                                   costcover_id, wjobtype, witemtype, art_id, storemove_id, q_multiplayer)
VALUES (37223, 37222, 1, 7, 'Sárvédő egyengetés, fényezés', 2.5, 80000, 37222, 39602, 2, 1, NULL, NULL, NULL),
       (37224, 37222, 2, 1, 'Sárvédő bal első', 2, 15000, 37223, NULL, 2, 2, 37221, 37221, 1);
