-- The bank accounts the Czech register of VAT payers publishes for a tax number
-- ("True" marks a standard account).
CREATE TABLE cz_vat_payer_account (
    dic        VARCHAR2(20) NOT NULL,
    account_no VARCHAR2(40) NOT NULL,
    standard   VARCHAR2(5),
    published  VARCHAR2(10)
);
INSERT INTO cz_vat_payer_account (dic, account_no, standard, published) VALUES
    ('CZ25596641', '2700123456/2010', 'True', '2025-11-03'),
    ('CZ25596641', '19-8800442211/0100', 'False', '2026-02-16');
