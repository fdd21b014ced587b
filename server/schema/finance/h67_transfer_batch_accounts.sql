-- The transfer batch editor lists the open supplier items to pay: the bank clerk may read
-- the supplier accounts, the wholesaler has its bank account on its card, and two more
-- suppliers have open invoices (one with one account, one with two).
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES
    (11001, 'account_query_supplier'), (11001, 'account_query_supplier_all');

UPDATE customer SET bank_accountno = '10400000-50505050-00000000' WHERE cus_id = 3 AND bank_accountno IS NULL;

INSERT INTO customer_account (account_id, guid, customer_id, customer_account_type_id, document_type_id, inv_id,
    inv_type_id, document_number, filing_number, document_date, payment_deadline_date,
    sup_debit_amount, sup_credit_amount, sup_debit_amount_curr, sup_credit_amount_curr, currency_iso_code,
    variable_symbol, memo, record_create_site_code, is_payable)
VALUES
    (31680, '{CA-31680}', 105, 2, 1, NULL, 3, 'TT-2026/0917', 'BE-2026/0171', date('now', '-12 days') || ' 00:00:00',
     date('now', '+3 days') || ' 00:00:00', 238000, 0, 238000, 0, 'HUF', '20260917', 'Karosszéria javítás alvállalkozó',
     '001', 'y'),
    (31681, '{CA-31681}', 104, 2, 1, NULL, 3, 'AK-26/1204', 'BE-2026/0175', date('now', '-8 days') || ' 00:00:00',
     date('now', '+7 days') || ' 00:00:00', 415500, 0, 415500, 0, 'HUF', '26121204', 'Használtautó felkészítés',
     '001', 'y');
