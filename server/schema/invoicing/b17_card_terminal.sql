-- The card terminal: the road to it (the vendor library's folder, or the TCP terminal
-- protocol when a port is set; neither by default), the cashback limits, and the desk
-- (the main desk in the demo) and booking title of card payments and cashbacks taken in
-- the cash settlement.

INSERT INTO inv_booking_codes (book_id, booking_category_id, booking_code, k_jogc_id, in_out_flag, description)
VALUES (9117, 5, 'CASHBK', 'P17', 1, 'Cashback bankkártyával');
INSERT INTO params_name (table_id, lang_id, record_id, description, memo)
VALUES ('INV_BOOKING_CODES', 1, 9117, 'Cashback bankkártyával', NULL);

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (101701, 100, 'payment_card_dll_path', 'S', NULL, NULL, NULL, 'Bankkártya terminál könyvtárának mappája'),
    (101702, 100, 'payment_card_bplus_port', 'N', NULL, 0, NULL, 'Bankkártya terminál TCP kapcsolattal'),
    (101703, 100, 'payment_card_cashback_min', 'N', NULL, 0, NULL, 'Cashback legkisebb összege'),
    (101704, 100, 'payment_card_cashback_max', 'N', NULL, 0, NULL, 'Cashback legnagyobb összege'),
    (101705, 100, 'payment_card_def_cashier', 'N', NULL, 1, NULL, 'Bankkártyás fizetések pénztára'),
    (101706, 100, 'payment_card_cashback_book_id', 'N', NULL, 9117, NULL, 'Cashback jogcíme');

-- admin writes on every desk of the demo, the card desk among them (a user with record
-- rights on some desks sees only those).
INSERT INTO zsm_record_right (user_id, table_id, record_id, write_right)
SELECT 1, 'PTAR_ROGZ', ptar_id, 'y' FROM ptar_rogz WHERE deleted IS NULL;
