-- The booking titles of internal vouchers (category 3): the site's own use of an amount,
-- and a vehicle moved between sites.
INSERT INTO inv_booking_codes (book_id, booking_category_id, booking_code, k_jogc_id, in_out_flag, description,
                               def_tax_id)
VALUES (9801, 3, 'BELSO', '811', 2, 'Belső felhasználás', NULL),
       (9802, 3, 'GKATAD', '812', 2, 'Gépjármű átadás telephelyek között', NULL);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('INV_BOOKING_CODES', 1, 9801, 'Belső felhasználás'),
    ('INV_BOOKING_CODES', 1, 9802, 'Gépjármű átadás telephelyek között');
