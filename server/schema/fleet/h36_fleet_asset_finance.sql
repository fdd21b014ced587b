-- The rental cost centre and the documents of one rental car (BRL-201, order number
-- BER-0005) that the asset register's finance page lists: a supplier invoice shared with
-- another asset, a cash payment, a repair order's internal voucher charged to the rental
-- cost centre, and the invoice of a lend.

INSERT INTO costcover (costcover_id, costcover_code, name, deleted) VALUES (35861, 'BERFL', 'Bérautó flotta', NULL);
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (35861, 100, 'rent_costcover', 'N', NULL, 35861, NULL, 'Kölcsönzés költséghelye');

-- Costs: tyres for two rental cars on one supplier invoice; a car wash paid in cash.
INSERT INTO invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, sup_inv_number, create_date, perform_date,
                     inv_guid, inv_year, inv_serial, site_id, to_pay)
VALUES (35861, 3, 'SZB', 2, 'SZB-2026/000351', 'GUMI-2026-0877', '2026-11-12 00:00:00', '2026-11-12 00:00:00',
        'BERFIN-INV-35861', 2026, 351, 1, 76200);
INSERT INTO inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, quantity, price, netto, order_no) VALUES
    (35861, 35861, 1, 1, 'Téli gumi 195/55 R16 (4 db)', 4, 12000, 48000, 'BER-0005'),
    (35862, 35861, 1, 2, 'Téli gumi 225/60 R17 (4 db)', 4, 15000, 60000, 'BER-0006');
INSERT INTO cash_doc_cache (document_guid, ptar_id, in_out, currency_id, document_amount, create_user_id, cus_id,
                            document_number, document_date)
VALUES ('BERFIN-CASH-35861', 1, 2, 1, 9500, 1, 101, 'P-2026/000214', '2026-11-25 00:00:00');
INSERT INTO cash_doc_cache_item (item_id, document_guid, sorsz, item_amount_f, item_description, order_number)
VALUES (35861, 'BERFIN-CASH-35861', 1, 9500, 'Külső-belső autómosás BRL-201', 'BER-0005');

-- The car's service, charged to the rental cost centre.
INSERT INTO workform (wkf_id, car_id, visit_date) VALUES (35861, 35101, '2026-11-20 00:00:00');
INSERT INTO internal_voucher_head (voucher_id, voucher_prefix, voucher_year, voucher_serial, voucher_date,
                                   internal_voucher_type_id, in_out_flag, site_id, other_costcover_id, wkf_id, memo)
VALUES (35861, 'BB', 2026, 351, '2026-11-20 00:00:00', 1, 2, 1, 35861, 35861, 'BRL-201 kis szerviz');
INSERT INTO internal_voucher_item (item_id, voucher_id, item_no, description, quantity, price, value) VALUES
    (35861, 35861, 1, 'Olajcsere, szűrők', 1, 32000, 32000);

-- Income: the invoice of the car's weekend lend.
INSERT INTO invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, perform_date, inv_guid,
                     inv_year, inv_serial, site_id, to_pay)
VALUES (35862, 1, 'SZ', 102, 'SZ-2026/035862', '2026-12-01 00:00:00', '2026-12-01 00:00:00', 'BERFIN-INV-35862',
        2026, 35862, 1, 45720);
INSERT INTO inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, quantity, price, netto) VALUES
    (35863, 35862, 1, 1, 'Bérleti díj BRL-201 (3 nap)', 3, 12000, 36000);
INSERT INTO fa_lend_inv (lend_id, inv_item_id, item_no) VALUES (35101, 35863, 1);
