-- What credit lines took back from an invoice line: its storno_quantity and storno_value
-- (positive) grow with every written credit line that names it (original_id) and shrink
-- when that line goes; pro-forma invoices take nothing back. The invoice item search's
-- credit mode lists what is left.
ALTER TABLE inv_item ADD COLUMN storno_quantity NUMBER(14,4);
ALTER TABLE inv_item ADD COLUMN storno_value NUMBER(16,4);

UPDATE inv_item SET
    storno_quantity = (SELECT -sum(c.quantity) FROM inv_item c JOIN invoice ci ON ci.inv_id = c.inv_id
                        WHERE c.original_id = inv_item.invitem_id AND ci.proforma IS NULL AND c.quantity < 0),
    storno_value = (SELECT -sum(coalesce(c.netto, 0)) FROM inv_item c JOIN invoice ci ON ci.inv_id = c.inv_id
                     WHERE c.original_id = inv_item.invitem_id AND ci.proforma IS NULL AND c.quantity < 0)
 WHERE invitem_id IN (SELECT original_id FROM inv_item WHERE original_id IS NOT NULL);

CREATE TRIGGER inv_item_credit_taken AFTER INSERT ON inv_item
WHEN NEW.original_id IS NOT NULL AND NEW.quantity < 0
 AND (SELECT proforma FROM invoice WHERE inv_id = NEW.inv_id) IS NULL
BEGIN
    UPDATE inv_item SET storno_quantity = coalesce(storno_quantity, 0) - NEW.quantity,
                        storno_value = coalesce(storno_value, 0) - coalesce(NEW.netto, 0)
     WHERE invitem_id = NEW.original_id;
END;

CREATE TRIGGER inv_item_credit_given_back AFTER DELETE ON inv_item
WHEN OLD.original_id IS NOT NULL AND OLD.quantity < 0
 AND (SELECT proforma FROM invoice WHERE inv_id = OLD.inv_id) IS NULL
BEGIN
    UPDATE inv_item SET storno_quantity = coalesce(storno_quantity, 0) + OLD.quantity,
                        storno_value = coalesce(storno_value, 0) + coalesce(OLD.netto, 0)
     WHERE invitem_id = OLD.original_id;
END;

-- Looking at invoices and their items (the invoice item search) is a right of its own;
-- the demo administrator holds it.
INSERT INTO zsm_function (function_code, description) VALUES ('inv_info', 'Számlák és számlatételek megtekintése');
INSERT INTO zsm_user_right VALUES (1, 'inv_info');
