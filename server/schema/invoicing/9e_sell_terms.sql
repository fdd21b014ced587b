-- The sales invoice's payment terms: a pay type settled through a bank machine (cash
-- taken by the bank's machine) goes with forint invoices only.
ALTER TABLE paytype ADD COLUMN banktech VARCHAR2(1);
INSERT INTO paytype (paytype_id, ptype_type, description, def_deadline, banktech)
VALUES (9, 1, 'Készpénz bankautomatán', 0, 'y');

-- The right to set a VAT date apart from the performance date on an outgoing invoice.
INSERT INTO zsm_function (function_code, description) VALUES
    ('invoice_different_vat_date', 'A teljesítési dátumtól eltérő ÁFA dátumot állíthat be kimenő számlán');
INSERT INTO zsm_user_right (user_id, function_code) VALUES (1, 'invoice_different_vat_date');

-- The stock voucher of an invoice's part lines (numbered as the invoice) and its moves,
-- each at the article's certified purchase price; the issue voucher printed after the
-- invoice shows them.
ALTER TABLE voucher ADD COLUMN inv_id INTEGER;
ALTER TABLE voucher ADD COLUMN movetype INTEGER;
CREATE TABLE storemove (
    storemove_id         INTEGER PRIMARY KEY,
    voucher_id           INTEGER NOT NULL,
    art_id               INTEGER NOT NULL,
    quantity             NUMBER(14,4),
    certified_purchprice NUMBER(16,4)
);
ALTER TABLE article ADD COLUMN certified_purchprice NUMBER(16,4);
UPDATE article SET certified_purchprice = 9800 WHERE art_id = 1;
UPDATE article SET certified_purchprice = 1450 WHERE art_id = 2;
UPDATE article SET certified_purchprice = 2100 WHERE art_id = 3;
UPDATE article SET certified_purchprice = 6900 WHERE art_id = 4;
