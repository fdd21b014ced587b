-- The parts sales report a dealer sends its importer: the rows the dealer's system makes
-- for a period from its own parts invoices, kept until they are sent; sent rows are what
-- the importer's own system lists (with its purchase price).

CREATE TABLE yrc_art_sell_report (
    row_id              INTEGER PRIMARY KEY,
    cus_id              INTEGER NOT NULL,
    dealer_code         VARCHAR2(20),
    cus_code            VARCHAR2(20),
    cus_name            VARCHAR2(100),
    cus_category        VARCHAR2(40),
    art_ref_type        VARCHAR2(10),
    art_number          VARCHAR2(40),
    invoice_number      VARCHAR2(30),
    invoice_date        DATE,
    invoice_quantity    NUMBER(14,4),
    currency_code       VARCHAR2(3),
    invoice_price       NUMBER(16,4),
    recom_retail_price  NUMBER(16,4),
    recom_dealer_price  NUMBER(16,4),
    salesman_code       VARCHAR2(20),
    vin_number          VARCHAR2(20),
    mli_code            VARCHAR2(10),
    sent_date           DATE
);

-- Two rows another dealer sent earlier, for the importer's side.
INSERT INTO yrc_art_sell_report (row_id, cus_id, dealer_code, cus_code, cus_name, cus_category, art_ref_type,
                                 art_number, invoice_number, invoice_date, invoice_quantity, currency_code,
                                 invoice_price, recom_retail_price, recom_dealer_price, salesman_code, vin_number,
                                 mli_code, sent_date) VALUES
    (41001, 41002, 'RABA01', 'V-1182', 'Horváth Gábor', 'Magánszemély', 'O', '1K0615301AA', 'GYR-2026/000311',
     '2026-11-05 00:00:00', 2, 'EUR', 58.00, 62.50, 39.90, 'SZ04', 'WVWZZZ1KZ8W112233', '001', '2026-12-02 00:00:00'),
    (41002, 41002, 'RABA01', 'V-1190', 'Győri Flotta Bt.', 'Flotta', 'O', '03L115562', 'GYR-2026/000318',
     '2026-11-12 00:00:00', 6, 'EUR', 11.20, 14.80, 7.80, 'SZ02', NULL, '002', '2026-12-02 00:00:00');

-- The demo administrator reports the parts sales and the vehicle stock to the importer.
INSERT INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000011060', 'yrc_article_reports');
