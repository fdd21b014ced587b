-- The settlement files of the dealer-data export: the columns of a compensation the
-- export reads that the compensation table lacks (its title, the group it was sent in,
-- its cost centre, its pair, and the two documents it settles as type letter and id),
-- the fixed compensation titles, the titles a compensation without one takes, three
-- compensations of the demo partners for the accounting centre, and the settlements of
-- the fleet partner's workshop invoice with one removed connection still to be reported.

ALTER TABLE kompenzal ADD COLUMN jogcim_id INTEGER;
ALTER TABLE kompenzal ADD COLUMN fej_id INTEGER;
ALTER TABLE kompenzal ADD COLUMN costcover_id INTEGER;
ALTER TABLE kompenzal ADD COLUMN komp_pair_id INTEGER;
ALTER TABLE kompenzal ADD COLUMN tabla VARCHAR2(1);
ALTER TABLE kompenzal ADD COLUMN tabla_id INTEGER;
ALTER TABLE kompenzal ADD COLUMN tabla1 VARCHAR2(1);
ALTER TABLE kompenzal ADD COLUMN szamla_id INTEGER;

INSERT INTO inv_booking_codes (book_id, booking_category_id, booking_code, k_jogc_id, in_out_flag, description,
                               vevo_szall, system_code, nyito)
VALUES (37201, 6, 'KOMPVT', 'K01', 1, 'Vevő tartozás kompenzálása', 'V', 'K', NULL),
       (37202, 6, 'KOMPVK', 'K02', 2, 'Vevő követelés kompenzálása', 'V', 'K', NULL),
       (37203, 6, 'KOMPST', 'K03', 2, 'Szállító tartozás kompenzálása', 'S', 'K', NULL),
       (37204, 6, 'KOMPSK', 'K04', 1, 'Szállító követelés kompenzálása', 'S', 'K', NULL),
       (37205, 6, 'NYITKOMP', 'K05', 1, 'Nyitó kompenzálás', 'V', NULL, 'y'),
       (37206, 6, 'KOMPEGY', 'K06', 2, 'Egyéb kompenzálás', 'S', NULL, NULL);
INSERT INTO params_name (table_id, lang_id, record_id, description, memo)
SELECT 'INV_BOOKING_CODES', 1, book_id, description, NULL FROM inv_booking_codes WHERE book_id BETWEEN 37201 AND 37206;

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (37201, 100, 'VT', 'N', NULL, 37201, NULL, 'Vevő tartozás kompenzálásának jogcíme'),
    (37202, 100, 'VK', 'N', NULL, 37202, NULL, 'Vevő követelés kompenzálásának jogcíme'),
    (37203, 100, 'ST', 'N', NULL, 37203, NULL, 'Szállító tartozás kompenzálásának jogcíme'),
    (37204, 100, 'SK', 'N', NULL, 37204, NULL, 'Szállító követelés kompenzálásának jogcíme');

-- The accounting centre takes the compensations and the opening miscellaneous items
-- (registered under the compensations' table id), the open account items and the
-- connections of account items, made and removed.
UPDATE organization SET need_kompenzal = '37007', need_nykomp = 'y', need_nyfolyoszla = 'y',
                        need_kapcsolo = '37008', need_kapcsolo_torolt = '37009' WHERE org_id = 37001;
INSERT OR IGNORE INTO tables (table_id, table_name) VALUES
    (37008, 'CUSTOMER_ACCOUNT_RELATION'), (37009, 'CUSTOMER_ACCOUNT_RELATION_LOG');

-- The id under which a removed connection was sent (the connection's row number).
ALTER TABLE customer_account_relation_log ADD COLUMN rel_id INTEGER;

-- The fleet partner's workshop invoice offset against its credit note, the Austrian
-- supplier's parts invoice offset against a bank item, and the fleet partner's opening
-- offset carried into the year.
INSERT INTO kompenzal (id, guid, document_number, customer_id, customer_account_type_id, document_date,
                       document_amount, document_amount_curr, memo, record_create_user_id, record_create_date,
                       jogcim_id, costcover_id, komp_pair_id, tabla, tabla_id, tabla1, szamla_id)
VALUES (37201, '{KO-37201}', 'KOMP-2026/0021', 2, 1, '2026-12-04 00:00:00', 125000.5, 125000.5,
        ' Szervizszámla és jóváíró számla beszámítása', 1, '2026-12-05 08:30:00', NULL, 2, 37202, 'S', 37141, 'S',
        31003),
       (37202, '{KO-37202}', 'KOMP-2026/0022', 3, 2, '2026-12-09 00:00:00', -48000, -120, ' Alkatrészszámla és '
        || 'banki részfizetés beszámítása a szállítóval kötött megállapodás szerint', 1, '2026-12-10 10:15:00',
        37206, 3, 37201, 'S', 31011, 'B', 31012),
       (37203, '{KO-37203}', 'KOMP-2026/0001', 2, 1, '2026-01-02 00:00:00', 350000, 350000,
        ' Nyitó beszámítás', 1, '2026-01-02 09:00:00', 37205, NULL, NULL, 'S', 31001, 'E', 31001);

-- The workshop invoice paid partly by bank, partly in cash, a correction item of the same
-- invoice, and a small balance of the fleet partner written off under the automatic
-- write-off title.
INSERT INTO misc_document (id, guid, document_number, customer_account_type_id, customer_id, document_date,
                           document_amount, document_amount_curr, currency_iso_code, memo, pretence_id, acc_guid,
                           record_create_user_id, record_create_date)
VALUES (37201, '{MD-37201}', 'VEGY-2026/0012', 1, 2, '2026-12-08 00:00:00', 120, 120, 'HUF',
        'Kis összegű eltérés leírása', 31001, '{CA-37205}', 1, '2026-12-08 12:00:00');
INSERT INTO customer_account (account_id, guid, customer_id, customer_account_type_id, document_type_id, inv_id,
    bank_document_item_guid, cash_document_item_guid, misc_document_guid, document_number, filing_number,
    document_date, cus_debit_amount, cus_credit_amount, cus_debit_amount_curr, cus_credit_amount_curr,
    currency_iso_code, memo, record_create_site_code)
VALUES
    (37201, '{CA-37201}', 2, 1, 1, 37141, NULL, NULL, NULL, 'GYJ-2026/000001', 'GYJ-2026/000001',
     '2026-12-03 00:00:00', 381000, 0, 381000, 0, 'HUF', 'Törésjavítás', '001'),
    (37202, '{CA-37202}', 2, 1, 3, NULL, '{37141000-0000-4000-8000-000000037142}', NULL, NULL, 'BK-2026/0141',
     'BK-2026/0141', '2026-12-07 00:00:00', 0, 331000, 0, 331000, 'HUF', 'Átutalás', '001'),
    (37203, '{CA-37203}', 2, 1, 4, NULL, NULL, '{30000002-0000-4000-8000-000000030001}', NULL, 'P-2026/0301',
     'P-2026/0301', '2026-12-08 00:00:00', 0, 50000, 0, 50000, 'HUF', 'Készpénzes befizetés', '001'),
    (37204, '{CA-37204}', 2, 1, 1, 37141, NULL, NULL, NULL, 'GYJ-2026/000001', 'GYJ-2026/000001',
     '2026-12-03 00:00:00', 0, 0, 0, 0, 'HUF', 'Kerekítés', '001'),
    (37205, '{CA-37205}', 2, 1, 5, NULL, NULL, NULL, '{MD-37201}', 'VEGY-2026/0012', 'VEGY-2026/0012',
     '2026-12-08 00:00:00', 120, 0, 120, 0, 'HUF', 'Kis összegű eltérés leírása', '001');
INSERT INTO customer_account_relation (guid, acc_guid_1, acc_guid_2, amount, amount_curr, relation_date,
                                       record_create_user_id, record_create_date)
VALUES ('{CR-37201}', '{CA-37201}', '{CA-37202}', 331000, 331000, '2026-12-07 00:00:00', 1, '2026-12-07 15:00:00'),
       ('{CR-37202}', '{CA-37201}', '{CA-37203}', 50000, 50000, '2026-12-08 00:00:00', 1, '2026-12-08 11:20:00'),
       ('{CR-37203}', '{CA-37201}', '{CA-37204}', 0, 0, '2026-12-08 00:00:00', 1, '2026-12-08 11:25:00'),
       ('{CR-37204}', '{CA-37203}', '{CA-37205}', 120, 120, '2026-12-08 00:00:00', 1, '2026-12-08 12:00:00');
INSERT INTO customer_account_relation_log (log_id, relation_guid, action, acc_guid_1, acc_guid_2, amount,
                                           amount_curr, relation_date, usr_id, log_date, rel_id)
VALUES (37201, '{CR-37290}', 'I', '{CA-37201}', '{CA-37202}', 381000, 381000, '2026-12-07 00:00:00', 1,
        '2026-12-07 14:00:00', 37290),
       (37202, '{CR-37290}', 'D', '{CA-37201}', '{CA-37202}', 381000, 381000, '2026-12-07 00:00:00', 1,
        '2026-12-07 14:55:00', 37290);
