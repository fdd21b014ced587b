-- The financing types as their register keeps them: the financing partner (a customer),
-- the partner's bank account, the limit, and the deleted mark; a bank that keeps two
-- accounts, and a leasing partner with one.
ALTER TABLE ncar_finance_type ADD COLUMN limit_ NUMBER;
ALTER TABLE ncar_finance_type ADD COLUMN cus_id INTEGER;
ALTER TABLE ncar_finance_type ADD COLUMN deleted VARCHAR2(1);
UPDATE ncar_finance_type SET cus_id = supplier_id, limit_ = 250000000 WHERE id = 2;

UPDATE customer SET bank_accountno = '10400133-50526778-12341007' || char(10) || '10400133-50526778-12342008'
 WHERE cus_id = 104;
UPDATE customer SET bank_accountno = '11600006-00000000-19224015' WHERE cus_id = 105;

INSERT INTO ncar_finance_type (id, name, account_no, cus_id, limit_) VALUES
    (19201, 'Kelet Bank készletkeret', '10400133-50526778-12341007', 104, 120000000),
    (19202, 'Tóth lízing keret', '11600006-00000000-19224015', 105, 40000000);
INSERT INTO params_name (table_id, lang_id, record_id, description, memo) VALUES
    ('NCAR_FINANCE_TYPE', 1, 19201, 'Kelet Bank készletkeret', 'Negyedéves felülvizsgálat'),
    ('NCAR_FINANCE_TYPE', 1, 19202, 'Tóth lízing keret', NULL);

INSERT INTO ncar_storing_position (ncar_storing_position_id, description, deleted) VALUES
    (19211, 'B-03 fedett parkoló', NULL), (19212, 'Szerviz udvar', NULL);
