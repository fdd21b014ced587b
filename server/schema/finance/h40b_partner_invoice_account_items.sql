-- Kovács Péter's two invoices of the demo (parts at the counter, his car's service) stand
-- on his customer account: the parts invoice paid in cash on the day, the service
-- invoice still open.
INSERT INTO customer_account (account_id, guid, customer_id, customer_account_type_id, document_type_id, inv_id,
    inv_type_id, document_number, filing_number, document_date, payment_deadline_date,
    cus_debit_amount, cus_credit_amount, cus_debit_amount_curr, cus_credit_amount_curr, currency_iso_code,
    variable_symbol, memo, record_create_site_code)
VALUES
    (31101, '{CA-31101}', 101, 1, 1, 6801, 1, 'KSZ-2024/000101', 'KSZ-2024/000101', '2024-04-03 00:00:00',
     '2024-04-03 00:00:00', 60960, 0, 60960, 0, 'HUF', '2024101', 'Alkatrész eladás', '001'),
    (31102, '{CA-31102}', 101, 1, 4, NULL, NULL, 'P-2024/000311', 'P-2024/000311', '2024-04-03 00:00:00',
     NULL, 0, 60960, 0, 60960, 'HUF', NULL, 'Készpénzes befizetés', '001'),
    (31103, '{CA-31103}', 101, 1, 1, 6802, 2, 'MSZ-2024/000055', 'MSZ-2024/000055', '2024-05-14 00:00:00',
     '2024-05-29 00:00:00', 160655, 0, 160655, 0, 'HUF', '2024055', 'Szerviz', '001');
INSERT INTO customer_account_relation (guid, acc_guid_1, acc_guid_2, amount, amount_curr, relation_date,
    record_create_user_id, record_create_date)
VALUES
    ('{CR-31101}', '{CA-31101}', '{CA-31102}', 60960, 60960, '2024-04-03 00:00:00', 2, '2024-04-03 11:20:00');
