-- Daily closings of the fiscal cash register: the takings by cash and by card since the
-- last closing, each closing recorded with its sums; the FiskalPro register's calls as
-- the reference server received them.
CREATE TABLE cash_register_taking (
    taking_id  INTEGER PRIMARY KEY,
    ptar_id    INTEGER,
    taken_at   DATE NOT NULL,
    pay_kind   VARCHAR2(1) NOT NULL,      -- 'K' cash, 'B' card
    amount     NUMBER(16,2) NOT NULL,
    memo       VARCHAR2(100)
);
INSERT INTO cash_register_taking VALUES
    (1, 2, '2024-05-02 09:12:00', 'K', 12700, 'Olajcsere - készpénz'),
    (2, 2, '2024-05-02 10:40:00', 'B', 48260, 'Fékbetét csere - bankkártya'),
    (3, 2, '2024-05-02 14:05:00', 'K', 3810, 'Ablakmosó folyadék'),
    (4, 2, '2024-05-01 16:30:00', 'K', 25400, 'Gumiszerelés');
CREATE TABLE cash_register_closing (
    closing_id    INTEGER PRIMARY KEY,
    ptar_id       INTEGER,
    closed_at     DATE NOT NULL,
    cash_value    NUMBER(16,2),
    card_value    NUMBER(16,2),
    usr_id        INTEGER,
    cash_doc_guid VARCHAR2(40)
);
INSERT INTO cash_register_closing VALUES (1, 2, '2024-05-01 18:00:00', 25400, 0, 1, NULL);
CREATE TABLE ekasa_fiskalpro_call (
    call_id INTEGER PRIMARY KEY,
    method  VARCHAR2(40) NOT NULL,
    called  DATE
);
