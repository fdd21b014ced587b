-- The cash desk items query: what a cash document keeps beside its printed copy for the
-- query (the cash register's number and payment split, the repair order it belongs to,
-- the link between a reversed document and its reversal), the rights to look at the cash
-- documents and to reverse one, and the demo's documents of the main and the currency desk.

ALTER TABLE cash_doc_cache ADD COLUMN cash_machine_num VARCHAR2(20);
ALTER TABLE cash_doc_cache ADD COLUMN cash_reg_paid_by_cash NUMBER(16,2);
ALTER TABLE cash_doc_cache ADD COLUMN cash_reg_paid_by_card_amount NUMBER(16,2);
ALTER TABLE cash_doc_cache ADD COLUMN wkf_id INTEGER;
-- Set on a reversing document: the document it reverses.
ALTER TABLE cash_doc_cache ADD COLUMN original_document_guid VARCHAR2(40);
-- Set on a reversed document: its reversal.
ALTER TABLE cash_doc_cache ADD COLUMN storno_guid VARCHAR2(40);

INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('penzt_lekerd', 'Pénztár adatok lekérdezése'),
    ('cashier_storno', 'Pénztárbizonylat stornózása');
-- The cashier (Varga Éva) looks at the documents and reverses them; so does the
-- administrator.
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000030001', 'penztar_lekerdezes',
                                     'Pénztár lekérdezés, stornó');
INSERT INTO zsm_function_functiongroup VALUES
    ('2b7e1a40-0000-4000-8000-000000030001', 'penzt_lekerd'),
    ('2b7e1a40-0000-4000-8000-000000030001', 'cashier_storno');
INSERT INTO zsm_user_functiongroup VALUES (11001, '2b7e1a40-0000-4000-8000-000000030001');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'cashier_storno');

-- The Győr site's euro desk, kept in parcels.
INSERT INTO ptar_rogz (ptar_id, ptar_nev, deviza, site_id, dev_tip, guid) VALUES
    (30001, 'Győri valutapénztár', 2, 2, 'y', '{30000006-0000-4000-8000-000000030001}');
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('PTAR_ROGZ', 1, 30001, NULL, 'Győri valutapénztár', NULL);

-- November of the demo year at the main desk (receipts of two workshop invoices paid in
-- cash, office supplies paid out) and at the euro desk (a euro receipt).
INSERT INTO cash_doc_cache (document_guid, ptar_id, document_format_id, in_out, currency_id, document_amount,
                            document_amount_curr, create_user_id, memo, closed_flag, cus_id, document_number,
                            document_date, print_count, is_manually_recorded_document, doc_year) VALUES
    ('{30000001-0000-4000-8000-000000030001}', 1, 7301, 1, 1, 86400, 86400, 11001, 'Olajcsere, szűrők', NULL, 2,
     'PB-2025/000101', '2025-11-03 09:20:00', 1, NULL, 2025),
    ('{30000001-0000-4000-8000-000000030002}', 1, 7301, 2, 1, 12700, 12700, 11001, 'Irodaszer, nyomtatópapír', NULL,
     3, 'PK-2025/000044', '2025-11-04 15:05:00', 1, NULL, 2025),
    ('{30000001-0000-4000-8000-000000030003}', 1, 7301, 1, 1, 30000, 30000, 11001, 'Kézi bizonylat utólagos rögzítése',
     NULL, 2, 'PB-2025/000102', '2025-11-05 11:00:00', 0, 'X', 2025),
    ('{30000001-0000-4000-8000-000000030004}', 30001, 7301, 1, 2, 158000, 400, 11001, 'Gumiabroncs eladás', NULL, 3,
     'VB-2025/000012', '2025-11-06 10:30:00', 0, NULL, 2025);
INSERT INTO cash_doc_cache_item (item_id, document_guid, sorsz, item_amount_f, item_amount_curr_f, item_description,
                                 ref_document_number, guid, item_kind, currency_id, rate_amount, booking_code,
                                 pretence_description, customer_id) VALUES
    (30001, '{30000001-0000-4000-8000-000000030001}', 1, 86400, 86400, 'Szervizszámla kiegyenlítése',
     'SZ-2025/000310', '{30000002-0000-4000-8000-000000030001}', 'J', 1, 1, '9110', 'Vevő kiegyenlítés', 2),
    (30002, '{30000001-0000-4000-8000-000000030002}', 1, 12700, 12700, 'Irodaszer', NULL,
     '{30000002-0000-4000-8000-000000030002}', 'T', 1, 1, '5210', 'Anyagköltség', 3),
    (30003, '{30000001-0000-4000-8000-000000030003}', 1, 30000, 30000, 'Kézi nyugta', NULL,
     '{30000002-0000-4000-8000-000000030003}', 'J', 1, 1, '9110', 'Vevő kiegyenlítés', 2),
    (30004, '{30000001-0000-4000-8000-000000030004}', 1, 158000, 400, 'Téli gumi 4 db', 'SZ-2025/000318',
     '{30000002-0000-4000-8000-000000030004}', 'J', 2, 395, '9110', 'Vevő kiegyenlítés', 3);
