-- Cash documents written at the cash desk: a document is first a temporary head with
-- temporary items, which write_cash_document numbers per desk, kind and year and turns
-- into the document (the cached copy its print and views read). A desk's balance is its
-- opening amount plus the receipts minus the payments of its documents.

ALTER TABLE ptar_rogz ADD COLUMN brand_id INTEGER;
ALTER TABLE ptar_rogz ADD COLUMN cassa_dir VARCHAR2(200);
ALTER TABLE ptar_rogz ADD COLUMN opening_value NUMBER(16,2) DEFAULT 0;
UPDATE ptar_rogz SET opening_value = 250000 WHERE ptar_id = 1;
UPDATE ptar_rogz SET opening_value = 40000 WHERE ptar_id = 2;
UPDATE ptar_rogz SET opening_value = 1500 WHERE ptar_id = 3;

CREATE TABLE penztar_fej_rogz_temp (
    ptarfej_id         INTEGER PRIMARY KEY,
    ptar_id            INTEGER NOT NULL,
    ptarfej_bizszama   VARCHAR2(20),
    ptarfej_datum      DATE,
    ugyi_id            INTEGER,
    knyvcim_id         INTEGER,
    beki_tipus         VARCHAR2(1) NOT NULL CHECK (beki_tipus IN ('J', 'T')),
    ptarfej_megjegyzes VARCHAR2(120),
    kezi_bizonylat     VARCHAR2(1),
    paragon            VARCHAR2(1),
    create_date        DATE
);

CREATE TABLE penztar_torzs_rogz_temp (
    ptorzs_id           INTEGER PRIMARY KEY,
    ptarfej_id          INTEGER NOT NULL REFERENCES penztar_fej_rogz_temp (ptarfej_id) ON DELETE CASCADE,
    beki_tipus          VARCHAR2(1) NOT NULL CHECK (beki_tipus IN ('J', 'T')),
    ptorzs_megnevezes   VARCHAR2(200),
    ptorzs_jogcim_szoveg VARCHAR2(200),
    ptorzs_osszeg       NUMBER(16,2),
    ptorzs_dev_osszeg   NUMBER(16,2),
    devizanem_id        INTEGER,
    rate                NUMBER(16,6),
    jogc_id             VARCHAR2(9),
    jogcim_id           INTEGER,
    knyvcim_id          INTEGER,
    szlafej_id          INTEGER,
    eloleg              VARCHAR2(1),
    vissza_id           VARCHAR2(40),
    projectguid         VARCHAR2(40),
    variable_symbol     VARCHAR2(60),
    brand_id            INTEGER,
    ktg_id              INTEGER,
    order_no            VARCHAR2(40),
    manual              VARCHAR2(1),
    inv_iso_code        VARCHAR2(3),
    inv_value           NUMBER(16,2),
    foly_id             INTEGER
);

-- What the written document keeps beside its printed copy.
ALTER TABLE cash_doc_cache ADD COLUMN is_manually_recorded_document VARCHAR2(1);
ALTER TABLE cash_doc_cache ADD COLUMN is_receipt_document VARCHAR2(1);
ALTER TABLE cash_doc_cache ADD COLUMN doc_year INTEGER;
ALTER TABLE cash_doc_cache ADD COLUMN doc_serial INTEGER;
ALTER TABLE cash_doc_cache_item ADD COLUMN guid VARCHAR2(40);
ALTER TABLE cash_doc_cache_item ADD COLUMN item_kind VARCHAR2(1);
ALTER TABLE cash_doc_cache_item ADD COLUMN currency_id INTEGER;
ALTER TABLE cash_doc_cache_item ADD COLUMN rate_amount NUMBER(16,6);
ALTER TABLE cash_doc_cache_item ADD COLUMN booking_code VARCHAR2(9);
ALTER TABLE cash_doc_cache_item ADD COLUMN pretence_id INTEGER;
ALTER TABLE cash_doc_cache_item ADD COLUMN pretence_description VARCHAR2(200);
ALTER TABLE cash_doc_cache_item ADD COLUMN customer_id INTEGER;
ALTER TABLE cash_doc_cache_item ADD COLUMN inv_id INTEGER;
ALTER TABLE cash_doc_cache_item ADD COLUMN is_settlement_advance_payment VARCHAR2(1);
ALTER TABLE cash_doc_cache_item ADD COLUMN settlement_advance_paym_guid VARCHAR2(40);
ALTER TABLE cash_doc_cache_item ADD COLUMN project_guid VARCHAR2(40);
ALTER TABLE cash_doc_cache_item ADD COLUMN order_number VARCHAR2(40);
ALTER TABLE cash_doc_cache_item ADD COLUMN is_rate_manual VARCHAR2(1);
ALTER TABLE cash_doc_cache_item ADD COLUMN cost_center_id INTEGER;
ALTER TABLE cash_doc_cache_item ADD COLUMN ref_document_amount NUMBER(16,2);
ALTER TABLE cash_doc_cache_item ADD COLUMN ref_document_curr_iso_code VARCHAR2(3);
ALTER TABLE cash_doc_cache_item ADD COLUMN is_rounding VARCHAR2(1);
UPDATE cash_doc_cache_item SET item_kind = (SELECT CASE d.in_out WHEN 2 THEN 'T' ELSE 'J' END FROM cash_doc_cache d
                                             WHERE d.document_guid = cash_doc_cache_item.document_guid),
                               currency_id = 1, rate_amount = 1,
                               guid = '{7C1A0002-0000-4000-8000-00000000000' || item_id || '}';
UPDATE cash_doc_cache SET doc_year = 2024, doc_serial = CAST(substr(document_number, 9) AS INTEGER);

-- The booking titles of the cash desk's rounding items, named by system parameters.
INSERT INTO inv_booking_codes (book_id, booking_category_id, booking_code, k_jogc_id, in_out_flag, description)
VALUES (9101, 5, 'KEREKB', 'P91', 1, 'Kerekítési különbözet (bevétel)'),
       (9102, 5, 'KEREKK', 'P92', 2, 'Kerekítési különbözet (kiadás)'),
       (9103, 5, 'VEGYBV', 'P03', 1, 'Egyéb pénztári bevétel'),
       (9104, 5, 'VEGYKV', 'P04', 2, 'Egyéb pénztári kiadás');
UPDATE inv_booking_codes SET szlat_valaszthat = 'y' WHERE book_id IN (10, 11);
INSERT INTO params_name (table_id, lang_id, record_id, description, memo)
SELECT 'INV_BOOKING_CODES', 1, book_id, description, NULL FROM inv_booking_codes WHERE book_id BETWEEN 9101 AND 9104;

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (101001, 100, 'cashier_bookid_k', 'N', NULL, 9101, NULL, 'Pénztári kerekítés jogcíme (bevétel)'),
    (101002, 100, 'cashier_bookid_t', 'N', NULL, 9102, NULL, 'Pénztári kerekítés jogcíme (kiadás)'),
    (101003, 100, 'ot_ft_kerekit', 'F', 'y', NULL, NULL, 'Készpénz kerekítése 5 forintra'),
    (101004, 100, 'cashier_print', 'F', 'y', NULL, NULL, 'Pénztárbizonylat nyomtatása íráskor'),
    (101005, 100, 'cashier_number', 'F', 'y', NULL, NULL, 'Pénztárbizonylat számának kiírása'),
    (101006, 100, 'cashier_num', 'F', 'y', NULL, NULL, 'Visszajáró számítása'),
    (101007, 100, 'penzt_datum', 'F', 'y', NULL, NULL, 'Pénztárbizonylat dátuma módosítható'),
    (101008, 100, 'manual_cash_voucher', 'F', 'y', NULL, NULL, 'Kézi pénztárbizonylat rögzítése'),
    (101009, 100, 'cashier_print_out', 'F', NULL, NULL, NULL, 'Kiadási bizonylat nem nyomtatódik íráskor');

-- Tóth Gábor, a customer of the cash desk, with two open invoices it can settle.
INSERT INTO customer (cus_id, cus_name, surname, forename, cus_firm_flg, country_code_id, cus_postcode, cus_city,
                      cus_address)
VALUES (7101, 'Tóth Gábor', 'Tóth', 'Gábor', 'N', 1, '6720', 'Szeged', 'Kárász utca 11.');
INSERT INTO invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, perform_date, in_out, currency_id,
                     inv_value, to_pay, paytype_id, site_id, rate)
VALUES (71001, 1, 'SZ', 7101, 'PSZ-2026/000701', '2026-12-01 00:00:00', '2026-12-01 00:00:00', '2', 1, 48260, 48260, 1, 1, 1),
       (71002, 2, 'SZ', 7101, 'PSZ-2026/000702', '2026-12-10 00:00:00', '2026-12-10 00:00:00', '2', 1, 12995, 12995, 1, 1, 1);

-- An advance paid out to Tóth Gábor last year at the main desk, still to be taken back,
-- and the booking title that takes an advance back.
INSERT INTO cash_doc_cache (document_guid, ptar_id, document_format_id, in_out, currency_id, document_amount,
                            document_amount_curr, create_user_id, memo, cus_id, document_number, document_date,
                            print_count, doc_year, doc_serial)
VALUES ('{7C1A0001-0000-4000-8000-000000000031}', 1, 7301, 2, 1, 20000, 20000, 1, 'Előleg kiadás', 7101,
        'PK1-2025/000031', '2025-11-20 10:00:00', 1, 2025, 31);
INSERT INTO cash_doc_cache_item (item_id, document_guid, sorsz, item_amount_f, item_amount_curr_f, item_description,
                                 guid, item_kind, currency_id, rate_amount, customer_id, is_settlement_advance_payment)
VALUES (31, '{7C1A0001-0000-4000-8000-000000000031}', 1, 20000, 20000, 'Előleg', '{7C1A0002-0000-4000-8000-000000000031}',
        'T', 1, 1, 7101, 'I');
INSERT INTO inv_booking_codes (book_id, booking_category_id, booking_code, k_jogc_id, in_out_flag, description,
                               utolagos_elszam)
VALUES (9105, 5, 'ELOLVI', 'P05', 1, 'Előleg visszavét', 'y');
INSERT INTO params_name (table_id, lang_id, record_id, description, memo)
VALUES ('INV_BOOKING_CODES', 1, 9105, 'Előleg visszavét', NULL);
