-- The currency stock seen from the documents: each parcel's side ("C" cash desk, "B" bank
-- account) and document item, and the log of the stock's movements.
ALTER TABLE currency_stock ADD COLUMN bank_cashier VARCHAR2(1)
    GENERATED ALWAYS AS (CASE WHEN cash_desk_guid IS NOT NULL THEN 'C' ELSE 'B' END) VIRTUAL;
ALTER TABLE currency_stock ADD COLUMN item_id VARCHAR2(40)
    GENERATED ALWAYS AS (coalesce(cash_doc_item_guid, bank_doc_item_guid)) VIRTUAL;
CREATE TABLE currency_stock_log (
    cstock_id_log      INTEGER PRIMARY KEY,
    move_date          DATE,
    value              NUMBER(16,2),
    curr_value         NUMBER(16,2),
    rate               NUMBER(16,6),
    record_create_date DATE,
    create_usr         INTEGER,
    memo               VARCHAR2(200),
    type               VARCHAR2(40),
    bank_cashier       VARCHAR2(1),
    item_id            VARCHAR2(40)
);
INSERT INTO qiro_sequences (name, value) VALUES ('CURRENCY_STOCK_LOG_SEQ', 100000);

-- The euro desk's parcels: an opening parcel of 1 000 EUR, the 400 EUR of the tyre sale
-- taken in, and 150 EUR paid out of the opening parcel.
INSERT INTO currency_stock (cstock_id, cash_desk_guid, in_out_flag, deviza_iso_code, move_date, value, curr_value,
                            rate, cash_doc_item_guid, ref_id, memo) VALUES
    (30001, '{30000006-0000-4000-8000-000000030001}', 1, 'EUR', '2025-01-02 00:00:00', 392000, 1000, 392, NULL, NULL,
     NULL),
    (30002, '{30000006-0000-4000-8000-000000030001}', 1, 'EUR', '2025-11-06 10:30:00', 158000, 400, 395,
     '{30000002-0000-4000-8000-000000030004}', NULL, NULL);
INSERT INTO currency_stock_log (cstock_id_log, move_date, value, curr_value, rate, record_create_date, create_usr,
                                memo, type, bank_cashier, item_id) VALUES
    (30001, '2025-11-06 10:30:00', 158000, 400, 395, '2025-11-06 10:31:00', 11001, 'VB-2025/000012', 'Bevétel', 'C',
     '{30000002-0000-4000-8000-000000030004}');
INSERT INTO cash_doc_cache (document_guid, ptar_id, document_format_id, in_out, currency_id, document_amount,
                            document_amount_curr, create_user_id, memo, cus_id, document_number, document_date,
                            print_count, doc_year) VALUES
    ('{30000001-0000-4000-8000-000000030005}', 30001, 7301, 2, 2, 58800, 150, 11001, 'Valuta kifizetés', 3,
     'VK-2025/000003', '2025-11-07 12:00:00', 0, 2025);
INSERT INTO cash_doc_cache_item (item_id, document_guid, sorsz, item_amount_f, item_amount_curr_f, item_description,
                                 guid, item_kind, currency_id, rate_amount, booking_code, pretence_description,
                                 customer_id) VALUES
    (30005, '{30000001-0000-4000-8000-000000030005}', 1, 58800, 150, 'Alkatrész import előleg',
     '{30000002-0000-4000-8000-000000030005}', 'T', 2, 392, '5210', 'Anyagköltség', 3);
INSERT INTO currency_stock (cstock_id, cash_desk_guid, in_out_flag, deviza_iso_code, move_date, value, curr_value,
                            rate, cash_doc_item_guid, ref_id, memo) VALUES
    (30003, '{30000006-0000-4000-8000-000000030001}', 2, 'EUR', '2025-11-07 12:00:00', 58800, 150, 392,
     '{30000002-0000-4000-8000-000000030005}', 30001, NULL);
