-- Lines of an invoice booked apart from it (authority fees such as the registration tax
-- of a vehicle): a cash item settling the invoice may settle them as rows of their own.
CREATE TABLE IF NOT EXISTS inv_hat_item (
    hat_item_id INTEGER PRIMARY KEY,
    inv_id INTEGER NOT NULL,
    pretence_id INTEGER,
    pretence_description TEXT,
    booking_code TEXT,
    curr_netto NUMERIC,
    acc_id INTEGER
);

-- Tóth Gábor's vehicle invoice with the registration tax collected for the authority: a
-- line's net below 0 is what a receipt collects besides the invoice (above 0 what a
-- payment pays out), settled as its absolute amount.
INSERT INTO invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, perform_date, in_out, currency_id,
                     inv_value, to_pay, paytype_id, site_id, rate)
VALUES (71003, 1, 'SZ', 7101, 'PSZ-2026/000703', '2026-12-12 00:00:00', '2026-12-12 00:00:00', '2', 1, 215900, 215900,
        1, 1, 1);
INSERT INTO inv_booking_codes (book_id, booking_category_id, booking_code, k_jogc_id, in_out_flag, description)
VALUES (9106, 5, 'REGADO', 'P06', 1, 'Regisztrációs adó');
INSERT INTO params_name (table_id, lang_id, record_id, description, memo)
VALUES ('INV_BOOKING_CODES', 1, 9106, 'Regisztrációs adó', NULL);
INSERT INTO inv_hat_item (hat_item_id, inv_id, pretence_id, pretence_description, booking_code, curr_netto, acc_id)
VALUES (1, 71003, 9106, 'Regisztrációs adó', 'REGADO', -35000, NULL);
