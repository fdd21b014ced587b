-- A booked bank statement of December for the dealer-data export: a fleet partner's two
-- transfers around a payment to the parts supplier, so that the partners' addresses
-- follow the items.
INSERT INTO bank_document (id, guid, bank_account_id, document_number, document_number_external, document_date,
                           opening_balance_amount, debit_amount_total, credit_amount_total,
                           opening_balance_amount_curr, debit_amount_total_curr, credit_amount_total_curr,
                           currency_iso_code, record_create_site_code, record_create_user_id, record_create_date)
VALUES (37141, '{37141000-0000-4000-8000-000000037141}', 1, 'BK-2026/0141', 141, '2026-12-07 00:00:00', 1711000.5,
        180000, 426500.25, 1711000.5, 180000, 426500.25, 'HUF', '001', 1, '2026-12-07 16:20:00');
INSERT INTO bank_document_item (id, guid, customer_id, document_number, document_date, item_amount, in_out,
                                record_create_user_id, record_create_site_code, bank_document_id, item_no,
                                item_amount_curr, devizanem_id, currency_iso_code, jogcim_id, memo, costcover_id,
                                projectguid, inv_id, rate)
VALUES
    (37141, '{37141000-0000-4000-8000-000000037142}', 2, 'BK-2026/0141', '2026-12-07 00:00:00', 381000, 1, 1, '001',
     37141, 1, 381000, 1, 'HUF', 10, 'GYJ-2026/000001 kiegyenlítése', 2, '{PRJ-FLOTTA-2024}', 37141, 1),
    (37142, '{37141000-0000-4000-8000-000000037143}', 3, 'BK-2026/0141', '2026-12-07 00:00:00', 180000, 2, 1, '001',
     37141, 2, 180000, 1, 'HUF', 11, 'Alkatrész beszerzés december', NULL, NULL, NULL, 1),
    (37143, '{37141000-0000-4000-8000-000000037144}', 2, 'BK-2026/0141', '2026-12-07 00:00:00', 45500.25, 1, 1, '001',
     37141, 3, 45500.25, 1, 'HUF', 10, 'Előleg flotta karbantartásra', NULL, NULL, NULL, 1);
