-- The contracted fleet deal UJ-2025-0204 on credit: its vehicle invoice to the buyer, of
-- which the financed part (9 000 000) passed to the bank by a compensation; the bank has
-- paid half of it so far. The deal card's finance page lists the invoice under the buyer
-- and the compensation under the financier with what is still open.
INSERT INTO invoice (inv_id, inv_type_id, prefix, inv_year, inv_serial, cus_id, filing_prefix, create_date,
                     perform_date, gross_value, inv_value, tax_value, inv_guid, site_id, insurance_id,
                     insurance_value, record_create_date)
VALUES (30901, 7, 'GKSZ', 2025, 30901, 6, 'GKSZ-2025/030901', '2025-03-28 10:00:00', '2025-03-28 00:00:00',
        15000000, 11811024, 3188976, '{INV-30901}', 1, 16020, 9000000, '2025-03-28 10:00:00');
INSERT INTO inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, quantity, netto, tax_value, order_no)
VALUES (30901, 30901, 9, 1, 'Ford Focus Titanium 1.0 EcoBoost', 1, 11811024, 3188976, 'UJ-2025-0204');

INSERT INTO customer_account (account_id, guid, customer_id, customer_account_type_id, document_type_id,
                              invoice_document_guid, comp_document_item_guid, inv_id, inv_type_id,
                              document_number, filing_number, order_number, document_date, payment_deadline_date,
                              cus_debit_amount, cus_credit_amount, cus_debit_amount_curr, cus_credit_amount_curr)
VALUES (30901, '{CA-30901}', 6, 1, 1, '{INV-30901}', NULL, 30901, 7, 'GKSZ-2025/030901', 'GKSZ-2025/030901',
        'UJ-2025-0204', '2025-03-28 00:00:00', '2025-04-07 00:00:00', 15000000, 0, 15000000, 0),
       (30902, '{CA-30902}', 6, 1, 6, NULL, '{KO-30901}', NULL, NULL, 'KOMP-2025/30901', 'KOMP-2025/30901',
        'UJ-2025-0204', '2025-03-28 00:00:00', NULL, 0, 9000000, 0, 9000000),
       (30903, '{CA-30903}', 16020, 1, 6, NULL, '{KO-30901}', NULL, NULL, 'KOMP-2025/30901', 'KOMP-2025/30901',
        'UJ-2025-0204', '2025-03-28 00:00:00', '2025-04-27 00:00:00', 9000000, 0, 9000000, 0),
       (30904, '{CA-30904}', 16020, 1, 3, NULL, NULL, NULL, NULL, 'BK-2025/0412', 'BK-2025/0412', NULL,
        '2025-04-12 00:00:00', NULL, 0, 4500000, 0, 4500000);
INSERT INTO kompenzal (id, guid, document_number, customer_id, customer_account_type_id, document_date,
                       document_amount, document_amount_curr, memo, source_account_guid, target_account_guid,
                       source_document_number, target_document_number, record_create_user_id, record_create_date)
VALUES (30901, '{KO-30901}', 'KOMP-2025/30901', 16020, 1, '2025-03-28 00:00:00', 9000000, 9000000,
        'Finanszírozott rész a Merkantil Bank Zrt.-re', '{CA-30901}', '{CA-30903}', 'GKSZ-2025/030901',
        'KOMP-2025/30901', 1, '2025-03-28 10:00:00');
INSERT INTO customer_account_relation (guid, acc_guid_1, acc_guid_2, amount, amount_curr, relation_date, compensate,
                                       record_create_user_id, record_create_date)
VALUES ('{KR-30901}', '{CA-30901}', '{CA-30902}', 9000000, 9000000, '2025-03-28 00:00:00', 'y', 1,
        '2025-03-28 10:00:00'),
       ('{KR-30902}', '{CA-30903}', '{CA-30904}', 4500000, 4500000, '2025-04-12 00:00:00', NULL, 1,
        '2025-04-12 10:00:00');
