-- Outgoing transfer batches of the own accounts: the head with its state (empty open,
-- "y" file writing started, "f" file written, "n" confirmed by the bank's receipt) and its
-- transfers. The demo has one written batch of the OTP account, two days old.
CREATE TABLE ebank_head (
    head_id        INTEGER PRIMARY KEY,
    bank_id        INTEGER NOT NULL REFERENCES bank_rogz (bank_id),
    statement_date DATE NOT NULL,
    flag           VARCHAR2(1),
    usr_id         INTEGER,
    create_date    DATE
);
INSERT INTO qiro_sequences (name, value) VALUES ('EBANK_HEAD_SEQ', 100000);

CREATE TABLE ebank_item_out (
    item_id       INTEGER PRIMARY KEY,
    head_id       INTEGER NOT NULL REFERENCES ebank_head (head_id) ON DELETE CASCADE,
    cus_id        INTEGER,
    partner_name  VARCHAR2(100),
    bank_account  VARCHAR2(40),
    amount        NUMBER(18,2) NOT NULL,
    currency_code VARCHAR2(3) NOT NULL DEFAULT 'HUF',
    memo          VARCHAR2(140),
    inv_id        INTEGER
);
INSERT INTO qiro_sequences (name, value) VALUES ('EBANK_ITEM_OUT_SEQ', 100000);

INSERT INTO ebank_head (head_id, bank_id, statement_date, flag, usr_id, create_date)
    VALUES (31701, 1, date('now', '-2 days') || ' 00:00:00', 'f', 11001, date('now', '-2 days') || ' 10:00:00');
INSERT INTO ebank_item_out (item_id, head_id, cus_id, partner_name, bank_account, amount, memo) VALUES
    (31701, 31701, 3, 'Alkatrész Nagyker Kft.', '10400000-50505050-00000000', 180000, 'BE-2025/00871'),
    (31702, 31701, 3, 'Alkatrész Nagyker Kft.', '10400000-50505050-00000000', 64500, 'BE-2025/00903');
