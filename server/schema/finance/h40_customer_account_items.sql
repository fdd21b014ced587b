-- The demo's customer and supplier account items with their settlements, the names of
-- the document kinds, and the account rights of the administrator and the accountant.

ALTER TABLE customer_account ADD COLUMN registration_number VARCHAR2(30);
ALTER TABLE customer_account ADD COLUMN claim_number VARCHAR2(30);

INSERT OR IGNORE INTO code_list VALUES ('cus_acc_doc_type', 1, 'SZLA', 'Számla', NULL);
INSERT OR IGNORE INTO code_list VALUES ('cus_acc_doc_type', 2, 'SZLA2', 'Számla (egyéb)', NULL);
INSERT OR IGNORE INTO code_list VALUES ('cus_acc_doc_type', 3, 'BANK', 'Banki tétel', NULL);
INSERT OR IGNORE INTO code_list VALUES ('cus_acc_doc_type', 4, 'PENZT', 'Pénztári bizonylat', NULL);
INSERT OR IGNORE INTO code_list VALUES ('cus_acc_doc_type', 5, 'VEGYES', 'Vegyes bizonylat', NULL);
INSERT OR IGNORE INTO code_list VALUES ('cus_acc_doc_type', 6, 'KOMP', 'Kompenzálás', NULL);

INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('account_query_customer_all', 'Vevő folyószámla lekérdezés minden partnerre'),
    ('account_query_supplier_all', 'Szállító folyószámla lekérdezés minden partnerre'),
    ('account_mod_customer', 'Vevő folyószámla karbantartás'),
    ('account_mod_supplier', 'Szállító folyószámla karbantartás');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES
    (1, 'account_query_customer_all'), (1, 'account_query_supplier_all'),
    (1, 'account_mod_customer'), (1, 'account_mod_supplier'),
    (2, 'account_query_customer'), (2, 'account_query_supplier'),
    (2, 'account_query_customer_all'), (2, 'account_query_supplier_all'),
    (2, 'account_mod_customer'), (2, 'account_mod_supplier');

UPDATE customer SET cus_city = 'Szentendre', cus_address = 'Dunakanyar körút 12.' WHERE cus_id = 2 AND cus_city IS NULL;
UPDATE customer SET cus_city = 'Győr', cus_address = 'Baross Gábor út 5.' WHERE cus_id = 6 AND cus_city IS NULL;

-- The items count back from the day the database is made: the invoices the exchange seed
-- books on the days it books them, the others no earlier than the year's first day, so the
-- booking compare's year holds them on any day.
INSERT INTO customer_account (account_id, guid, customer_id, customer_account_type_id, document_type_id, inv_id,
    inv_type_id, document_number, filing_number, order_number, document_date, payment_deadline_date,
    cus_debit_amount, cus_credit_amount, cus_debit_amount_curr, cus_credit_amount_curr, currency_iso_code,
    variable_symbol, memo, record_create_site_code, registration_number)
VALUES
    (31001, '{CA-31001}', 2, 1, 1, NULL, 1, 'SZ-2026/00412', 'I-2026/0412', 'R-2026/118',
     datetime('now', 'start of day', '-85 days'),
     datetime('now', 'start of day', '-70 days'), 1270000, 0, 1270000, 0, 'HUF', '2026412', 'Flotta szerviz október', '001', 'NKL-412'),
    (31002, '{CA-31002}', 2, 1, 3, NULL, NULL, 'BK-2026/0311', 'B-2026/0311', NULL,
     max(datetime('now', 'start of day', '-64 days'), datetime('now', 'start of year')),
     NULL, 0, 800000, 0, 800000, 'HUF', '2026412', 'Átutalás OTP', '001', NULL),
    (31003, '{CA-31003}', 2, 1, 1, NULL, 1, 'SZ-2026/00477', 'I-2026/0477', NULL,
     datetime('now', 'start of day', '-48 days'),
     datetime('now', 'start of day', '-33 days'), 356000, 0, 356000, 0, 'HUF', '2026477', 'Gumicsere', '001', 'MRT-227'),
    (31004, '{CA-31004}', 6, 1, 1, NULL, 1, 'SZ-2026/00489', 'I-2026/0489', NULL,
     datetime('now', 'start of day', '-40 days'),
     datetime('now', 'start of day', '-25 days'), 89500, 0, 89500, 0, 'HUF', '2026489', 'Olajcsere', '002', 'KLM-901'),
    (31005, '{CA-31005}', 6, 1, 4, NULL, NULL, 'P-2026/0217', 'P-2026/0217', NULL,
     max(datetime('now', 'start of day', '-31 days'), datetime('now', 'start of year')),
     NULL, 0, 89500, 0, 89500, 'HUF', NULL, 'Készpénzes befizetés', '002', NULL),
    (31006, '{CA-31006}', 1, 1, 1, NULL, 1, 'SZ-2026/00502', 'I-2026/0502', NULL,
     max(datetime('now', 'start of day', '-20 days'), datetime('now', 'start of year')),
     max(datetime('now', 'start of day', '-5 days'), datetime('now', 'start of year')), 45700, 0, 45700, 0, 'HUF', '2026502', 'Műszaki vizsga', '001', 'ABC-123');
INSERT INTO customer_account (account_id, guid, customer_id, customer_account_type_id, document_type_id, inv_id,
    inv_type_id, document_number, filing_number, document_date, payment_deadline_date,
    sup_debit_amount, sup_credit_amount, sup_debit_amount_curr, sup_credit_amount_curr, currency_iso_code,
    memo, record_create_site_code, is_payable)
VALUES
    (31011, '{CA-31011}', 3, 2, 1, NULL, 3, 'AT-88231', 'BE-2026/0155',
     max(datetime('now', 'start of day', '-48 days'), datetime('now', 'start of year')),
     max(datetime('now', 'start of day', '-18 days'), datetime('now', 'start of year')), 2150000, 0, 5375, 0, 'EUR', 'Alkatrész beszerzés', '001', 'y'),
    (31012, '{CA-31012}', 3, 2, 3, NULL, NULL, 'BK-2026/0342', 'B-2026/0342',
     max(datetime('now', 'start of day', '-23 days'), datetime('now', 'start of year')),
     NULL, 0, 1000000, 0, 2500, 'EUR', 'Részfizetés', '001', NULL);

INSERT INTO customer_account_relation (guid, acc_guid_1, acc_guid_2, amount, amount_curr, relation_date,
    record_create_user_id, record_create_date)
VALUES
    ('{CR-31001}', '{CA-31001}', '{CA-31002}', 800000, 800000, max(datetime('now', 'start of day', '-64 days'), datetime('now', 'start of year')), 1,
     datetime(max(datetime('now', 'start of day', '-64 days'), datetime('now', 'start of year')), '+9 hours', '+12 minutes')),
    ('{CR-31002}', '{CA-31004}', '{CA-31005}', 89500, 89500, max(datetime('now', 'start of day', '-31 days'), datetime('now', 'start of year')), 2,
     datetime(max(datetime('now', 'start of day', '-31 days'), datetime('now', 'start of year')), '+14 hours', '+30 minutes')),
    ('{CR-31003}', '{CA-31011}', '{CA-31012}', 1000000, 2500, max(datetime('now', 'start of day', '-23 days'), datetime('now', 'start of year')), 2,
     datetime(max(datetime('now', 'start of day', '-23 days'), datetime('now', 'start of year')), '+10 hours', '+5 minutes'));
