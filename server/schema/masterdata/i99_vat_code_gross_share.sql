-- A VAT code's gross share (tax_cz_const, "1/áfa érték") is what the invoices take VAT out of
-- gross prices with: whoever writes a code with a positive rate and no share (its register's
-- procedures or client SQL under the register's right), it gets rate / (100 + rate) to four
-- decimals, as the codes delivered with the system have it.
CREATE TRIGGER taxcode_gross_share_ins AFTER INSERT ON taxcode
WHEN NEW.tax_value > 0 AND coalesce(NEW.tax_cz_const, 0) = 0
BEGIN
    UPDATE taxcode SET tax_cz_const = round(NEW.tax_value * 1.0 / (100 + NEW.tax_value), 4) WHERE tax_id = NEW.tax_id;
END;

CREATE TRIGGER taxcode_gross_share_upd AFTER UPDATE OF tax_value, tax_cz_const ON taxcode
WHEN NEW.tax_value > 0 AND coalesce(NEW.tax_cz_const, 0) = 0
BEGIN
    UPDATE taxcode SET tax_cz_const = round(NEW.tax_value * 1.0 / (100 + NEW.tax_value), 4) WHERE tax_id = NEW.tax_id;
END;
