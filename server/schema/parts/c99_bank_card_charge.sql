-- The booking of a card payment's bank charge on a sale, kept as the other computed
-- lines' settings are: a prefix row named after the setting. The charge itself stays off
-- until "check_bank_t" is set.
INSERT INTO prefix (prefix_id, prefix_value, site_id, tax_id, book_id, description)
VALUES (11901, 'inv_booking_code_bank', 1, 1, 3, 'Bankkártyás fizetés költsége');
