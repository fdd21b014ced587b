-- The partner register's purchase criteria: the net turnover of a partner by sales
-- area (PKG_CUS.GET_CUS_INV_NE) and the invoice-number range on the invoice heads.
--
-- Each invoice type belongs to one sales area: N new vehicles, U used vehicles,
-- R rental, P parts, S service, O anything else (the default).
ALTER TABLE inv_type ADD COLUMN sale_area VARCHAR2(1) DEFAULT 'O';
UPDATE inv_type SET sale_area = 'P' WHERE inv_type_id = 1;
UPDATE inv_type SET sale_area = 'S' WHERE inv_type_id IN (2, 23);
UPDATE inv_type SET sale_area = 'N' WHERE inv_type_id = 7;
UPDATE inv_type SET sale_area = 'N' WHERE inv_type_id = 8;
UPDATE inv_type SET sale_area = 'U' WHERE inv_type_id = 9;

-- The search names the invoice's prefix inv_prefix.
ALTER TABLE invoice ADD COLUMN inv_prefix VARCHAR2(10) GENERATED ALWAYS AS (prefix) VIRTUAL;

-- Demo purchases: Kovács Péter (101) bought parts and had his car serviced in Budapest,
-- Kovácsné Szabó Éva (102) bought a new car there.
INSERT INTO invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, perform_date, currency_id, rate,
                     inv_year, inv_serial, site_id, inv_value, tax_value, curr_netto, curr_vat, to_pay, gross_value)
VALUES (6801, 1, 'KSZ', 101, 'KSZ-2024/000101', '2024-04-03 00:00:00', '2024-04-03 00:00:00', 1, 1, 2024, 101, 1,
        48000, 12960, 48000, 12960, 60960, 60960),
       (6802, 2, 'MSZ', 101, 'MSZ-2024/000055', '2024-05-14 00:00:00', '2024-05-14 00:00:00', 1, 1, 2024, 55, 1,
        126500, 34155, 126500, 34155, 160655, 160655),
       (6803, 7, 'GSZ', 102, 'GSZ-2024/000012', '2024-06-20 00:00:00', '2024-06-20 00:00:00', 1, 1, 2024, 12, 1,
        9850000, 2659500, 9850000, 2659500, 12509500, 12509500);

-- The turnover column of the partner search needs the right to see partners' balances.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('cus_ballance', 'Partner forgalma');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'cus_ballance');
