-- The bank data query: the demo's booked statements of the two own accounts (OTP:
-- statements 1, 2 and 5 of the demo year, 3 and 4 missing; K&H: statement 1), with their
-- items, and the bank right of the cashier.

INSERT INTO bank_document (id, guid, bank_account_id, document_number, document_number_external, document_date,
                           opening_balance_amount, debit_amount_total, credit_amount_total,
                           opening_balance_amount_curr, debit_amount_total_curr, credit_amount_total_curr,
                           currency_iso_code, record_create_user_id, record_create_date) VALUES
    (30001, '{30000003-0000-4000-8000-000000030001}', 1, 'BK-2025/0001', 1, '2025-11-03 00:00:00',
     1250000, 180000, 426000, 1250000, 180000, 426000, 'HUF', 1, '2025-11-03 16:00:00'),
    (30002, '{30000003-0000-4000-8000-000000030002}', 1, 'BK-2025/0002', 2, '2025-11-04 00:00:00',
     1496000, 95000, 0, 1496000, 95000, 0, 'HUF', 1, '2025-11-04 16:00:00'),
    (30003, '{30000003-0000-4000-8000-000000030003}', 1, 'BK-2025/0005', 5, '2025-11-10 00:00:00',
     1401000, 0, 310000, 1401000, 0, 310000, 'HUF', 1, '2025-11-10 16:00:00'),
    (30004, '{30000003-0000-4000-8000-000000030004}', 2, 'BK-2025/0101', 1, '2025-11-05 00:00:00',
     640000, 0, 52000, 640000, 0, 52000, 'HUF', 1, '2025-11-05 16:00:00');
INSERT INTO bank_document_item (id, guid, customer_id, document_number, document_date, item_amount, in_out,
                                record_create_user_id, bank_document_id, item_no, item_amount_curr, devizanem_id,
                                currency_iso_code, memo, variable_symbol, filing_prefix, item_date) VALUES
    (30001, '{30000004-0000-4000-8000-000000030001}', 2, 'BK-2025/0001', '2025-11-03 00:00:00', 426000, 1, 1, 30001, 1,
     426000, 1, 'HUF', 'Szervizszámla átutalás', 'SZ-2025/000305', 'SZ-2025/000305', '2025-11-03 00:00:00'),
    (30002, '{30000004-0000-4000-8000-000000030002}', 3, 'BK-2025/0001', '2025-11-03 00:00:00', 180000, 2, 1, 30001, 2,
     180000, 1, 'HUF', 'Alkatrész beszerzés', 'BE-2025/00871', 'BE-2025/00871', '2025-11-03 00:00:00'),
    (30003, '{30000004-0000-4000-8000-000000030003}', NULL, 'BK-2025/0002', '2025-11-04 00:00:00', 95000, 2, 1, 30002,
     1, 95000, 1, 'HUF', 'Bankköltség november', NULL, NULL, '2025-11-04 00:00:00'),
    (30004, '{30000004-0000-4000-8000-000000030004}', 2, 'BK-2025/0005', '2025-11-10 00:00:00', 310000, 1, 1, 30003, 1,
     310000, 1, 'HUF', 'Flotta szerviz átutalás', 'SZ-2025/000322', 'SZ-2025/000322', '2025-11-10 00:00:00'),
    (30005, '{30000004-0000-4000-8000-000000030005}', 3, 'BK-2025/0101', '2025-11-05 00:00:00', 52000, 1, 1, 30004, 1,
     52000, 1, 'HUF', 'Gumi eladás átutalás', 'SZ-2025/000319', 'SZ-2025/000319', '2025-11-05 00:00:00');

INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('bank_lekerd', 'Bank adatok lekérdezése');
INSERT INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000030001', 'bank_lekerd');
