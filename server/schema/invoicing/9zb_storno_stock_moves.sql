-- What credit lines took back from a stock move: storno_quantity (positive) of the move an
-- invoice's part line left on, grown by every written credit line that names that line
-- (original_id) and shrunk when the credit line goes; pro-forma invoices take nothing
-- back. A cancellation asks it whether an invoice's parts were already credited.
ALTER TABLE storemove ADD COLUMN storno_quantity NUMBER(14,4);

UPDATE storemove SET storno_quantity =
    (SELECT sum(o.storno_quantity) FROM inv_item o WHERE o.storemove_id = storemove.storemove_id)
 WHERE storemove_id IN (SELECT storemove_id FROM inv_item WHERE storno_quantity IS NOT NULL);

CREATE TRIGGER storemove_credit_taken AFTER INSERT ON inv_item
WHEN NEW.original_id IS NOT NULL AND NEW.quantity < 0
 AND (SELECT proforma FROM invoice WHERE inv_id = NEW.inv_id) IS NULL
BEGIN
    UPDATE storemove SET storno_quantity = coalesce(storno_quantity, 0) - NEW.quantity
     WHERE storemove_id = (SELECT storemove_id FROM inv_item WHERE invitem_id = NEW.original_id);
END;

CREATE TRIGGER storemove_credit_given_back AFTER DELETE ON inv_item
WHEN OLD.original_id IS NOT NULL AND OLD.quantity < 0
 AND (SELECT proforma FROM invoice WHERE inv_id = OLD.inv_id) IS NULL
BEGIN
    UPDATE storemove SET storno_quantity = coalesce(storno_quantity, 0) + OLD.quantity
     WHERE storemove_id = (SELECT storemove_id FROM inv_item WHERE invitem_id = OLD.original_id);
END;
