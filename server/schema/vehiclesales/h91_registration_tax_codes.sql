-- The registration tax of new passenger cars (M1) and light commercial vehicles (N1)
-- stands outside the VAT: the default tax parameters name its code 41 and 42, which the
-- tax register lacked, so a vehicle price list could not take its default taxes.
INSERT INTO taxcode (tax_id, code, tax_value, valid_from, out_of_vat, may_return, analitika)
SELECT 41, 'RA-M1', 0, '2004-05-01 00:00:00', 'ATK', 'y', 'y'
 WHERE NOT EXISTS (SELECT 1 FROM taxcode WHERE tax_id = 41);
INSERT INTO taxcode (tax_id, code, tax_value, valid_from, out_of_vat, may_return, analitika)
SELECT 42, 'RA-N1', 0, '2004-05-01 00:00:00', 'ATK', 'y', 'y'
 WHERE NOT EXISTS (SELECT 1 FROM taxcode WHERE tax_id = 42);
INSERT INTO params_name (table_id, lang_id, record_id, description, memo) VALUES
    ('TAXCODE', 1, 41, 'Regisztrációs adó (M1)', 'Áfa hatályán kívül'),
    ('TAXCODE', 2, 41, 'Registration tax (M1)', NULL),
    ('TAXCODE', 1, 42, 'Regisztrációs adó (N1)', 'Áfa hatályán kívül'),
    ('TAXCODE', 2, 42, 'Registration tax (N1)', NULL);
