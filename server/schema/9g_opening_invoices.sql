-- Opening deposit invoices (kinds 85 and 87) take the deposit booking title the system
-- parameter names; the partners' open items taken over carry it.
INSERT INTO inv_booking_codes (book_id, booking_category_id, booking_code, k_jogc_id, in_out_flag, description,
                               def_tax_id, nyito)
VALUES (9701, 1, 'NYITOELO', '904', 2, 'Nyitó előleg egyenleg', 1, 'y');
INSERT INTO params_name (table_id, lang_id, record_id, description)
VALUES ('INV_BOOKING_CODES', 1, 9701, 'Nyitó előleg egyenleg');
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (97101, 100, 'inv_booking_code_ELO_AFA', 'N', NULL, 9701, NULL, 'Előleg számla ÁFÁ-s jogcíme');
