-- Electronic bank statements: the heads and items the statement files of an account are
-- read into, the fixed remittance texts with their booking titles, and the link of a
-- booked bank document to the electronic statement it was written from. The demo has
-- three statements of the OTP account: two imported, for the cashier (Varga Éva) to
-- prepare and take over, and one already written.
CREATE TABLE ebank_statement_head (
    head_id               INTEGER PRIMARY KEY,
    bank_id               INTEGER NOT NULL REFERENCES bank_rogz (bank_id),
    record_create_date    DATE,
    usr_id                INTEGER,
    filename              VARCHAR2(260),
    format_id             INTEGER,
    client_account_number VARCHAR2(40),
    client_short_name     VARCHAR2(60),
    open_date             DATE,
    open_value            NUMBER(18,2),
    close_date            DATE,
    close_value           NUMBER(18,2),
    credit                NUMBER(18,2),
    debit                 NUMBER(18,2),
    statement_number      INTEGER,
    statement_date        DATE
);
INSERT INTO qiro_sequences (name, value) VALUES ('EBANK_STATEMENT_HEAD_SEQ', 100000);

CREATE TABLE ebank_statement_item (
    item_id                 INTEGER PRIMARY KEY,
    head_id                 INTEGER NOT NULL REFERENCES ebank_statement_head (head_id),
    position                INTEGER,
    bank_item_id            VARCHAR2(40),
    account_number          VARCHAR2(40),
    voucher_number          VARCHAR2(40),
    partner_name            VARCHAR2(100),
    accounting_code         VARCHAR2(20),
    accounting_value        NUMBER(18,2),
    accounting_curr_code    VARCHAR2(3),
    original_value          NUMBER(18,2),
    original_curr_code      VARCHAR2(3),
    rate                    NUMBER(18,6),
    variable_symbol         VARCHAR2(30),
    constant_symbol         VARCHAR2(30),
    specific_symbol         VARCHAR2(30),
    valuta_date             DATE,
    process_date            DATE,
    other_bank_process_date DATE,
    create_date             DATE,
    memo1                   VARCHAR2(200),
    memo2                   VARCHAR2(200),
    av_text                 VARCHAR2(200)
);
INSERT INTO qiro_sequences (name, value) VALUES ('EBANK_STATEMENT_ITEM_SEQ', 100000);

CREATE TABLE ebank_konst_jogc (
    konst_jogc_id INTEGER PRIMARY KEY,
    konst_str     VARCHAR2(200) NOT NULL,
    book_id       INTEGER,
    booking_code  VARCHAR2(20),
    cus_id        INTEGER,
    ugyi_id       INTEGER,
    last_mode     DATE,
    bank_id       INTEGER
);
INSERT INTO qiro_sequences (name, value) VALUES ('EBANK_KONST_JOGC_SEQ', 100000);

ALTER TABLE bank_document ADD COLUMN ebank_statement_head_id INTEGER;
ALTER TABLE ebank_format ADD COLUMN iso_country_code VARCHAR2(2);
UPDATE ebank_format SET iso_country_code = 'HU';

INSERT INTO ebank_statement_head (head_id, bank_id, record_create_date, usr_id, filename, format_id,
                                  client_account_number, client_short_name, open_date, open_value, close_date,
                                  close_value, credit, debit, statement_number, statement_date)
    SELECT 31801, 1, datetime('now', '-1 days'), 11001, 'kivonat_41.sta', 30001, bank_teljes_szam, 'Autóház Kft.',
           date('now', '-2 days') || ' 00:00:00', 1700000, date('now', '-2 days') || ' 00:00:00', 1826000, 198000,
           72000, 41, date('now', '-2 days') || ' 00:00:00' FROM bank_rogz WHERE bank_id = 1;
INSERT INTO ebank_statement_head (head_id, bank_id, record_create_date, usr_id, filename, format_id,
                                  client_account_number, client_short_name, open_date, open_value, close_date,
                                  close_value, credit, debit, statement_number, statement_date)
    SELECT 31802, 1, datetime('now', '-1 days'), 11001, 'kivonat_42.sta', 30001, bank_teljes_szam, 'Autóház Kft.',
           date('now', '-1 days') || ' 00:00:00', 1826000, date('now', '-1 days') || ' 00:00:00', 1871000, 45000, 0,
           42, date('now', '-1 days') || ' 00:00:00' FROM bank_rogz WHERE bank_id = 1;
INSERT INTO ebank_statement_head (head_id, bank_id, record_create_date, usr_id, filename, format_id,
                                  client_account_number, client_short_name, open_date, open_value, close_date,
                                  close_value, credit, debit, statement_number, statement_date)
    SELECT 31803, 1, datetime('now', '-5 days'), 11001, 'kivonat_40.sta', 30001, bank_teljes_szam, 'Autóház Kft.',
           date('now', '-5 days') || ' 00:00:00', 1640000, date('now', '-5 days') || ' 00:00:00', 1700000, 60000, 0,
           40, date('now', '-5 days') || ' 00:00:00' FROM bank_rogz WHERE bank_id = 1;
INSERT INTO ebank_statement_item (item_id, head_id, position, bank_item_id, account_number, voucher_number,
                                  partner_name, accounting_code, accounting_value, accounting_curr_code, original_value,
                                  original_curr_code, rate, variable_symbol, valuta_date, process_date, create_date,
                                  memo1, memo2) VALUES
    (31801, 31801, 1, 'OTP-41-1', '11773016-01234567-00000000', NULL, 'Kovács Péter', 'J', 198000, 'HUF', 198000,
     'HUF', 1, 'SZ-2025/000341', date('now', '-2 days'), date('now', '-2 days'), datetime('now', '-1 days'),
     'Szervizszámla kiegyenlítés', NULL),
    (31802, 31801, 2, 'OTP-41-2', '10400000-50505050-00000000', NULL, 'Alkatrész Nagyker Kft.', 'T', 64000, 'HUF',
     64000, 'HUF', 1, 'BE-2025/00911', date('now', '-2 days'), date('now', '-2 days'), datetime('now', '-1 days'),
     'Alkatrész beszerzés', NULL),
    (31803, 31801, 3, 'OTP-41-3', NULL, NULL, NULL, 'T', 8000, 'HUF', 8000, 'HUF', 1, NULL, date('now', '-2 days'),
     date('now', '-2 days'), datetime('now', '-1 days'), 'Számlavezetési díj', NULL),
    (31804, 31802, 1, 'OTP-42-1', '11600006-00000000-12345678', NULL, 'Szabó Anna', 'J', 45000, 'HUF', 45000, 'HUF',
     1, 'SZ-2025/000344', date('now', '-1 days'), date('now', '-1 days'), datetime('now', '-1 days'),
     'Gumiszerelés', NULL),
    (31805, 31803, 1, 'OTP-40-1', '11773016-01234567-00000000', NULL, 'Kovács Péter', 'J', 60000, 'HUF', 60000, 'HUF',
     1, 'SZ-2025/000330', date('now', '-5 days'), date('now', '-5 days'), datetime('now', '-5 days'),
     'Olajcsere', NULL);

-- Statement 40 is booked from its electronic statement.
INSERT INTO bank_document (id, guid, bank_account_id, document_number, document_number_external, document_date,
                           opening_balance_amount, debit_amount_total, credit_amount_total,
                           opening_balance_amount_curr, debit_amount_total_curr, credit_amount_total_curr,
                           currency_iso_code, record_create_user_id, record_create_date, ebank_statement_head_id)
    VALUES (31801, '{31800003-0000-4000-8000-000000031801}', 1, 'BK-E/0040', 40, date('now', '-5 days') || ' 00:00:00',
            1640000, 0, 60000, 1640000, 0, 60000, 'HUF', 11001, datetime('now', '-4 days'), 31803);

INSERT INTO ebank_konst_jogc (konst_jogc_id, konst_str, book_id, booking_code, cus_id, ugyi_id, last_mode, bank_id)
VALUES (31801, 'SZAMLAVEZETESI DIJ', 31612, 'B12', NULL, 11001, datetime('now', '-30 days'), NULL),
       (31802, 'KAMATJOVAIRAS', 31611, 'B11', NULL, 11001, datetime('now', '-30 days'), NULL);

-- The booking titles the server gives the items of a statement it reads: other incoming and
-- outgoing money, supplier and customer payments and their corrections.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (31801, 100, 'ebank_jogc_egyeb_be', 'N', NULL, 31611, NULL, 'E-kivonat egyéb bevétel jogcíme'),
    (31802, 100, 'ebank_jogc_egyeb_ki', 'N', NULL, 31612, NULL, 'E-kivonat egyéb kiadás jogcíme'),
    (31803, 100, 'ebank_jogc_szalito_j', 'N', NULL, 31611, NULL, 'E-kivonat szállítói jóváírás jogcíme'),
    (31804, 100, 'ebank_jogc_szalito_sz', 'N', NULL, 31612, NULL, 'E-kivonat szállítói fizetés jogcíme'),
    (31805, 100, 'ebank_jogc_vevo_j', 'N', NULL, 31611, NULL, 'E-kivonat vevői befizetés jogcíme'),
    (31806, 100, 'ebank_jogc_vevo_sz', 'N', NULL, 31612, NULL, 'E-kivonat vevői visszafizetés jogcíme');
