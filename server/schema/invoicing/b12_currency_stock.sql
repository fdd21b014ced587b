-- The FIFO currency stock of the foreign-currency cash desks: the opening batches of the
-- year the FIFO calculation starts (date, currency amount, home value, rate) that must
-- add up to the desk's opening currency amount before the stock is opened.

ALTER TABLE ptar_rogz ADD COLUMN guid VARCHAR2(40);
UPDATE ptar_rogz SET guid = '{7C1A0003-0000-4000-8000-00000000000' || ptar_id || '}';

CREATE TABLE currency_stock (
    cstock_id         INTEGER PRIMARY KEY,
    bank_account_guid VARCHAR2(40),
    cash_desk_guid    VARCHAR2(40),
    in_out_flag       INTEGER NOT NULL,
    deviza_iso_code   VARCHAR2(3) NOT NULL,
    move_date         DATE NOT NULL,
    value             NUMBER(16,2) NOT NULL,
    curr_value        NUMBER(16,2) NOT NULL,
    rate              NUMBER(16,6),
    bank_doc_item_guid VARCHAR2(40),
    cash_doc_item_guid VARCHAR2(40),
    ref_id            INTEGER,
    memo              VARCHAR2(200)
);

-- When a desk's stock was opened, and from which day.
CREATE TABLE currency_stock_open (
    cash_desk_guid    VARCHAR2(40),
    bank_account_guid VARCHAR2(40),
    deviza_iso_code   VARCHAR2(3) NOT NULL,
    move_date         DATE NOT NULL,
    opened_by         INTEGER,
    opened_at         DATE
);

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (101201, 100, 'fifo_rate', 'F', NULL, NULL, NULL, 'Deviza FIFO árfolyam számítás');
