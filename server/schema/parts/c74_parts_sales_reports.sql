-- The parts sales reports: invoices by sales category (counter, dealers, workshop,
-- warranty, other), the repair-order prefixes of new cars, and demo sales and an internal
-- service voucher of last month.
ALTER TABLE prefix ADD COLUMN ncar_prefix VARCHAR2(1);

INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('INVOICE_CATEGORY', 1, 2, 'Viszonteladói értékesítés'),
    ('INVOICE_CATEGORY', 1, 3, 'szerelő műhely'),
    ('INVOICE_CATEGORY', 1, 4, 'Garanciális munkák'),
    ('INVOICE_CATEGORY', 1, 5, 'Egyéb értékesítés'),
    ('INVOICE_CATEGORY', 3, 2, 'Sales to dealers'),
    ('INVOICE_CATEGORY', 3, 3, 'Workshop'),
    ('INVOICE_CATEGORY', 3, 4, 'Warranty work'),
    ('INVOICE_CATEGORY', 3, 5, 'Other sales');

INSERT INTO prefix (prefix_id, prefix_value, site_id, ncar_prefix) VALUES (11801, 'UJM', 1, 'Y');

-- Last month: a counter sale, a repair order and a new car's preparation, each with parts
-- taken from stock; and an internal service voucher of a car of the same customer.
INSERT INTO car (car_id, car_guid, lic_plate_num, vin_number, payer)
    VALUES (11801, '7E1C0A52-0000-4000-8000-000000011801', 'RKT-118', 'WVWZZZ1KZ8W118010', 8301);
INSERT INTO workform (wkf_id, car_id, visit_date, advisor, wkf_prefix, wkf_year, wkf_serial)
    VALUES (11801, 11801, date('now', 'start of month', '-1 months', '+3 days') || ' 00:00:00', 1, 'MSZ', 2026, 11801),
           (11802, NULL, date('now', 'start of month', '-1 months', '+6 days') || ' 00:00:00', 1, 'UJM', 2026, 11802);
INSERT INTO invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, perform_date, wkf_id, usr_id,
                     site_id)
    VALUES (11801, 1, 'MSZ', 8302, 'MSZ-11801', date('now', 'start of month', '-1 months', '+2 days') || ' 10:00:00',
            date('now', 'start of month', '-1 months', '+2 days') || ' 00:00:00', NULL, 1, 1),
           (11802, 2, 'MSZ', 8301, 'MSZ-11802', date('now', 'start of month', '-1 months', '+4 days') || ' 15:00:00',
            date('now', 'start of month', '-1 months', '+4 days') || ' 00:00:00', 11801, 1, 1),
           (11803, 2, 'MSZ', 8301, 'MSZ-11803', date('now', 'start of month', '-1 months', '+7 days') || ' 12:00:00',
            date('now', 'start of month', '-1 months', '+7 days') || ' 00:00:00', 11802, 1, 1);
INSERT INTO voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, cus_id)
    VALUES (11801, 'KIA', 2026, 11801, 8301);
INSERT INTO storemove (storemove_id, voucher_id, art_id, quantity, certified_purchprice, movetype_id)
    VALUES (11801, 11801, 8302, 2, 1900, 4), (11802, 11801, 8301, 1, 10400, 4), (11803, 11801, 8304, 2, 3300, 4);
INSERT INTO inv_item (invitem_id, inv_id, temptype_id, item_no, art_id, art_number, art_name, quantity, netto,
                      purchase_price, brand_id, storemove_id)
    VALUES (11801, 11801, 1, 1, 8302, '04E115561B', 'Olajszűrő', 2, 6200, 1900, 1, 11801),
           (11802, 11802, 1, 1, 8301, '1K0698451J', 'Fékbetét hátsó', 1, 16200, 10400, 1, 11802),
           (11803, 11803, 1, 1, 8304, '1K0955425A', 'Ablaktörlő lapát', 2, 10800, 3300, 1, 11803);

INSERT INTO internal_voucher_head (voucher_id, voucher_prefix, voucher_year, voucher_serial, voucher_date,
                                   internal_voucher_type_id, site_id, user_id, car_id)
    VALUES (11801, 'BMSZ', 2026, 11801, date('now', 'start of month', '-1 months', '+5 days') || ' 09:30:00', 2, 1, 1,
            11801);
INSERT INTO internal_voucher_item (item_id, voucher_id, item_no, art_id, quantity, value, unitname)
    VALUES (11801, 11801, 1, 8303, 1, 21000, 'db'), (11802, 11801, 2, 8302, 1, 1900, 'db');
