-- The customer and supplier accounts with their settlement links, the compensations, and
-- the booked bank statements.

-- One account item per document side: kind 1 customer, 2 supplier; document kinds 1 invoice,
-- 2 invoice of the second kind, 3 bank statement item, 4 cash document, 5 miscellaneous
-- account document, 6 compensation document, each naming its source by guid.
CREATE TABLE customer_account (
    account_id                 INTEGER PRIMARY KEY,
    guid                       VARCHAR2(40) NOT NULL UNIQUE,
    customer_id                INTEGER NOT NULL,
    customer_account_type_id   INTEGER NOT NULL CHECK (customer_account_type_id IN (1, 2)),
    document_type_id           INTEGER NOT NULL CHECK (document_type_id BETWEEN 1 AND 6),
    invoice_document_guid      VARCHAR2(40),
    invoice_document_item_guid VARCHAR2(40),
    bank_document_guid         VARCHAR2(40),
    bank_document_item_guid    VARCHAR2(40),
    cash_document_guid         VARCHAR2(40),
    cash_document_item_guid    VARCHAR2(40),
    misc_document_guid         VARCHAR2(40),
    comp_document_item_guid    VARCHAR2(40),
    comp_letter_head_guid      VARCHAR2(40),
    inv_id                     INTEGER,
    inv_type_id                INTEGER,
    document_number            VARCHAR2(30),
    filing_number              VARCHAR2(30),
    order_number               VARCHAR2(30),
    document_date              DATE NOT NULL,
    payment_deadline_date      DATE,
    cus_debit_amount           NUMBER(18,2) NOT NULL DEFAULT 0,
    cus_credit_amount          NUMBER(18,2) NOT NULL DEFAULT 0,
    sup_debit_amount           NUMBER(18,2) NOT NULL DEFAULT 0,
    sup_credit_amount          NUMBER(18,2) NOT NULL DEFAULT 0,
    cus_debit_amount_curr      NUMBER(18,2) NOT NULL DEFAULT 0,
    cus_credit_amount_curr     NUMBER(18,2) NOT NULL DEFAULT 0,
    sup_debit_amount_curr      NUMBER(18,2) NOT NULL DEFAULT 0,
    sup_credit_amount_curr     NUMBER(18,2) NOT NULL DEFAULT 0,
    currency_iso_code          VARCHAR2(3) NOT NULL DEFAULT 'HUF',
    opening_year               INTEGER,
    original_guid              VARCHAR2(40),
    cash_settlement            VARCHAR2(1),
    variable_symbol            VARCHAR2(30),
    is_payable                 VARCHAR2(1),
    payable_memo               VARCHAR2(200),
    memo                       VARCHAR2(2000),
    record_create_site_code    VARCHAR2(10),
    record_create_user_id      INTEGER,
    record_create_date         DATE
);
CREATE INDEX customer_account_customer ON customer_account (customer_id, customer_account_type_id);
INSERT INTO qiro_sequences (name, value) VALUES ('CUSTOMER_ACCOUNT_SEQ', 100000);

-- A settlement links two account items over an amount on a day; a compensation marks it.
-- Every link made or removed is kept in the log.
CREATE TABLE customer_account_relation (
    guid                  VARCHAR2(40) PRIMARY KEY,
    acc_guid_1            VARCHAR2(40) NOT NULL REFERENCES customer_account (guid),
    acc_guid_2            VARCHAR2(40) NOT NULL REFERENCES customer_account (guid),
    amount                NUMBER(18,2) NOT NULL,
    amount_curr           NUMBER(18,2),
    relation_date         DATE NOT NULL,
    compensate            VARCHAR2(1),
    record_create_user_id INTEGER,
    record_create_date    DATE
);
CREATE INDEX customer_account_relation_1 ON customer_account_relation (acc_guid_1);
CREATE INDEX customer_account_relation_2 ON customer_account_relation (acc_guid_2);
CREATE TABLE customer_account_relation_log (
    log_id        INTEGER PRIMARY KEY,
    relation_guid VARCHAR2(40) NOT NULL,
    -- 'I' made, 'D' removed.
    action        VARCHAR2(1) NOT NULL CHECK (action IN ('I', 'D')),
    acc_guid_1    VARCHAR2(40),
    acc_guid_2    VARCHAR2(40),
    amount        NUMBER(18,2),
    amount_curr   NUMBER(18,2),
    relation_date DATE,
    usr_id        INTEGER,
    log_date      DATE NOT NULL
);
INSERT INTO qiro_sequences (name, value) VALUES ('CUSTOMER_ACCOUNT_RELATION_LOG_SEQ', 100000);

-- A compensation settles a partner's customer side against its supplier side (or moves an
-- item to another partner): the source and the target account items.
CREATE TABLE kompenzal (
    id                       INTEGER PRIMARY KEY,
    guid                     VARCHAR2(40) NOT NULL UNIQUE,
    document_number          VARCHAR2(30),
    customer_id              INTEGER NOT NULL,
    customer_account_type_id INTEGER,
    booking_code             VARCHAR2(20),
    document_date            DATE NOT NULL,
    document_amount          NUMBER(18,2) NOT NULL,
    document_amount_curr     NUMBER(18,2),
    currency_iso_code        VARCHAR2(3) NOT NULL DEFAULT 'HUF',
    memo                     VARCHAR2(2000),
    source_account_guid      VARCHAR2(40),
    target_account_guid      VARCHAR2(40),
    source_document_number   VARCHAR2(30),
    target_document_number   VARCHAR2(30),
    record_create_site_code  VARCHAR2(10),
    record_create_user_id    INTEGER,
    record_create_date       DATE
);
INSERT INTO qiro_sequences (name, value) VALUES ('KOMPENZAL_SEQ', 100000);

-- A booked bank statement of an own account: its serial (document_number_external), date,
-- opening balance and totals in the home currency and in the account's currency.
CREATE TABLE bank_document (
    id                          INTEGER PRIMARY KEY,
    guid                        VARCHAR2(40) NOT NULL UNIQUE,
    bank_account_id             INTEGER NOT NULL REFERENCES bank_rogz (bank_id),
    document_number             VARCHAR2(30),
    document_number_external    INTEGER NOT NULL,
    document_date               DATE NOT NULL,
    opening_balance_amount      NUMBER(18,2) NOT NULL DEFAULT 0,
    debit_amount_total          NUMBER(18,2) NOT NULL DEFAULT 0,
    credit_amount_total         NUMBER(18,2) NOT NULL DEFAULT 0,
    opening_balance_amount_curr NUMBER(18,2) NOT NULL DEFAULT 0,
    debit_amount_total_curr     NUMBER(18,2) NOT NULL DEFAULT 0,
    credit_amount_total_curr    NUMBER(18,2) NOT NULL DEFAULT 0,
    zaro                        NUMBER(18,2) GENERATED ALWAYS AS
                                    (opening_balance_amount - debit_amount_total + credit_amount_total) VIRTUAL,
    zaro_curr                   NUMBER(18,2) GENERATED ALWAYS AS
                                    (opening_balance_amount_curr - debit_amount_total_curr + credit_amount_total_curr) VIRTUAL,
    currency_iso_code           VARCHAR2(3) NOT NULL DEFAULT 'HUF',
    record_create_site_code     VARCHAR2(10),
    record_create_user_id       INTEGER,
    record_create_date          DATE,
    UNIQUE (bank_account_id, document_date, document_number_external)
);
INSERT INTO qiro_sequences (name, value) VALUES ('BANK_DOCUMENT_SEQ', 100000);

-- The items of a booked statement: in_out 1 money received, 2 paid out.
ALTER TABLE bank_document_item ADD COLUMN bank_document_id INTEGER REFERENCES bank_document (id);
ALTER TABLE bank_document_item ADD COLUMN item_no INTEGER;
ALTER TABLE bank_document_item ADD COLUMN item_amount_curr NUMBER(16,2);
ALTER TABLE bank_document_item ADD COLUMN devizanem_id INTEGER;
ALTER TABLE bank_document_item ADD COLUMN currency_iso_code VARCHAR2(3);
ALTER TABLE bank_document_item ADD COLUMN jogc_id INTEGER;
ALTER TABLE bank_document_item ADD COLUMN memo VARCHAR2(200);
ALTER TABLE bank_document_item ADD COLUMN variable_symbol VARCHAR2(30);
ALTER TABLE bank_document_item ADD COLUMN filing_prefix VARCHAR2(30);
ALTER TABLE bank_document_item ADD COLUMN item_date DATE;
ALTER TABLE bank_document_item ADD COLUMN costcover_id INTEGER;
ALTER TABLE bank_document_item ADD COLUMN projectguid VARCHAR2(40);
INSERT INTO qiro_sequences (name, value) VALUES ('BANK_DOCUMENT_ITEM_SEQ', 100000);
