-- The miscellaneous account documents: opening items, corrections, write-offs and
-- balancing entries recorded by hand on a customer or supplier account, each with the
-- account item it makes; the booking titles of such documents and the titles that
-- balance an open item by its side and sign.

CREATE TABLE misc_document (
    id                       INTEGER PRIMARY KEY,
    guid                     VARCHAR2(40) NOT NULL UNIQUE,
    document_number          VARCHAR2(30) NOT NULL,
    customer_account_type_id INTEGER NOT NULL CHECK (customer_account_type_id IN (1, 2)),
    customer_id              INTEGER NOT NULL,
    document_date            DATE NOT NULL,
    document_amount          NUMBER(18,2) NOT NULL,
    document_amount_curr     NUMBER(18,2),
    currency_iso_code        VARCHAR2(3) NOT NULL DEFAULT 'HUF',
    memo                     VARCHAR2(60),
    memo1                    VARCHAR2(60),
    invoice_number           VARCHAR2(30),
    pretence_id              INTEGER REFERENCES inv_booking_codes (book_id),
    variable_symbol          VARCHAR2(60),
    order_number             VARCHAR2(30),
    cost_center_id           INTEGER,
    acc_guid                 VARCHAR2(40),
    record_create_user_id    INTEGER,
    record_create_date       DATE,
    record_modify_user_id    INTEGER,
    record_modify_date       DATE
);
INSERT INTO qiro_sequences (name, value) VALUES ('MISC_DOCUMENT_SEQ', 100000);

-- The balancing titles: "VT"/"VK" customer debit/credit, "ST"/"SK" supplier, by the kind
-- of compensation ("K").
CREATE TABLE misc_balancing_title (
    vs_tk_type VARCHAR2(2) NOT NULL,
    komp_type  VARCHAR2(1) NOT NULL,
    book_id    INTEGER NOT NULL REFERENCES inv_booking_codes (book_id),
    PRIMARY KEY (vs_tk_type, komp_type)
);

INSERT INTO inv_booking_codes (book_id, booking_category_id, booking_code, k_jogc_id, in_out_flag, description,
                               vevo_szall)
VALUES (31001, 6, 'VEVTART', 'V11', 1, 'Vevő tartozás rendezése', 'V'),
       (31002, 6, 'VEVKOV', 'V12', 2, 'Vevő követelés rendezése', 'V'),
       (31003, 6, 'SZALTART', 'S11', 2, 'Szállító tartozás rendezése', 'S'),
       (31004, 6, 'SZALKOV', 'S12', 1, 'Szállító követelés rendezése', 'S'),
       (31005, 6, 'VEVNYIT', 'V13', 1, 'Vevő nyitó tétel', 'V');
INSERT INTO params_name (table_id, lang_id, record_id, description, memo)
SELECT 'INV_BOOKING_CODES', 1, book_id, description, NULL FROM inv_booking_codes WHERE book_id BETWEEN 31001 AND 31005;
INSERT INTO misc_balancing_title (vs_tk_type, komp_type, book_id) VALUES
    ('VT', 'K', 31001), ('VK', 'K', 31002), ('ST', 'K', 31003), ('SK', 'K', 31004);

-- A write-off of the Győr partner, settled nowhere yet.
INSERT INTO misc_document (id, guid, document_number, customer_account_type_id, customer_id, document_date,
                           document_amount, document_amount_curr, currency_iso_code, memo, pretence_id, acc_guid,
                           record_create_user_id, record_create_date)
VALUES (31001, '{MD-31001}', 'VEGY-2026/0007', 1, 6, max(datetime('now', 'start of day', '-26 days'), datetime('now', 'start of year')), 1500, 1500,
        'HUF', 'Kerekítési különbözet', 31005, '{CA-31021}', 2, datetime(max(datetime('now', 'start of day', '-26 days'), datetime('now', 'start of year')), '+11 hours', '+0 minutes'));
INSERT INTO customer_account (account_id, guid, customer_id, customer_account_type_id, document_type_id,
    misc_document_guid, document_number, filing_number, document_date, cus_debit_amount, cus_debit_amount_curr,
    currency_iso_code, memo, record_create_site_code)
VALUES (31021, '{CA-31021}', 6, 1, 5, '{MD-31001}', 'VEGY-2026/0007', 'VEGY-2026/0007',
        max(datetime('now', 'start of day', '-26 days'), datetime('now', 'start of year')),
        1500, 1500, 'HUF', 'Kerekítési különbözet', '002');
