-- The cashier's window: the end invoice that settled an advance invoice (printed in its
-- place once the advance is paid at the desk), the delivery states an invoice not yet
-- delivered and a delivered one show, and demo rows: an unpaid receipt and an advance
-- invoice with its end invoice (the rest after the advance), all of Kiss Erzsébet.
ALTER TABLE invoice ADD COLUMN end_inv_id INTEGER;

INSERT INTO code_list VALUES ('inv_transmission_state', 4, 'not_sent', 'Nincs kézbesítve', NULL);
INSERT INTO code_list VALUES ('inv_transmission_state', 5, 'received', 'Kézbesítve', NULL);

INSERT INTO customer (cus_id, cus_name, surname, forename, cus_firm_flg, country_code_id, cus_postcode, cus_city,
                      cus_address)
VALUES (7161, 'Kiss Erzsébet', 'Kiss', 'Erzsébet', 'N', 1, '4025', 'Debrecen', 'Piac utca 42.');
INSERT INTO invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, perform_date, in_out, currency_id,
                     inv_value, to_pay, paytype_id, site_id, rate, end_inv_id)
VALUES (71601, 1, 'BL', 7161, 'BL-2026/000061', '2026-12-14 00:00:00', '2026-12-14 00:00:00', '2', 1, 8890, 8890, 1, 1, 1,
        NULL),
       (71603, 1, 'SZ', 7161, 'PSZ-2026/000763', '2026-12-15 00:00:00', '2026-12-15 00:00:00', '2', 1, 254000, 204000, 1, 1,
        1, NULL),
       (71602, 5, 'SZ', 7161, 'PSZ-2026/000762', '2026-12-12 00:00:00', '2026-12-12 00:00:00', '2', 1, 50000, 50000, 1, 1,
        1, 71603);
-- The receipt prints as an invoice does (a Czech receipt settled at the desk is printed).
UPDATE prefix SET default_format_id = 6301 WHERE prefix_id = 13 AND default_format_id IS NULL;
