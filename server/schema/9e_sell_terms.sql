-- The sales invoice's payment terms: a pay type settled through a bank machine (cash
-- taken by the bank's machine) goes with forint invoices only.
ALTER TABLE paytype ADD COLUMN banktech VARCHAR2(1);
INSERT INTO paytype (paytype_id, ptype_type, description, def_deadline, banktech)
VALUES (9, 1, 'Készpénz bankautomatán', 0, 'y');

-- The right to set a VAT date apart from the performance date on an outgoing invoice.
INSERT INTO zsm_function (function_code, description) VALUES
    ('invoice_different_vat_date', 'A teljesítési dátumtól eltérő ÁFA dátumot állíthat be kimenő számlán');
INSERT INTO zsm_user_right (user_id, function_code) VALUES (1, 'invoice_different_vat_date');
