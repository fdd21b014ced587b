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
        NULL);
-- The advance (50 000 with 27 % VAT in it) and the end invoice of the supply (200 000 net
-- at 27 %), which deducts the advance's base and VAT on a line of its own, as the invoice
-- writer does: the end invoice itself charges 160 630 net and 43 370 VAT, 204 000 left to
-- pay.
INSERT INTO invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, perform_date, in_out, currency_id,
                     inv_value, tax_value, curr_netto, curr_vat, gross_value, to_pay, paytype_id, site_id, rate,
                     end_inv_id)
VALUES (71603, 1, 'SZ', 7161, 'PSZ-2026/000763', '2026-12-15 00:00:00', '2026-12-15 00:00:00', '2', 1, 160630, 43370,
        160630, 43370, 204000, 204000, 1, 1, 1, NULL),
       (71602, 5, 'SZ', 7161, 'PSZ-2026/000762', '2026-12-12 00:00:00', '2026-12-12 00:00:00', '2', 1, 39370, 10630,
        39370, 10630, 50000, 50000, 1, 1, 1, 71603);
INSERT INTO inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, quantity, price, curr_price, netto, tax_value,
                      curr_netto, curr_vat, tax_id, tax_rate, discount, original_inv_id)
VALUES (9971602, 71602, 7, 1, 'Előleg', 1, 39370, 39370, 39370, 10630, 39370, 10630, 1, 27, 0, NULL),
       (9971603, 71603, 7, 1, 'Alkatrész és tartozék értékesítés', 1, 200000, 200000, 200000, 54000, 200000, 54000, 1,
        27, 0, NULL),
       (9971604, 71603, 20, 2, 'Levont előleg: PSZ-2026/000762', 1, 39370, 39370, -39370, -10630, -39370, -10630, 1,
        27, 0, 71602);
-- The receipt prints as an invoice does (a Czech receipt settled at the desk is printed).
UPDATE prefix SET default_format_id = 6301 WHERE prefix_id = 13 AND default_format_id IS NULL;
