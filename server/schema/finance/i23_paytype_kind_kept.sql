-- A payment type's kind tells the desk whether an invoice is paid in cash at once: it changes
-- only while no open invoice (not cancelled, not paid in full) uses the type.
DROP TRIGGER IF EXISTS paytype_kind_kept;
CREATE TRIGGER paytype_kind_kept BEFORE UPDATE OF ptype_type ON paytype
WHEN NEW.ptype_type IS NOT OLD.ptype_type
 AND EXISTS (SELECT 1 FROM invoice i WHERE i.paytype_id = OLD.paytype_id AND i.stornoflag IS NULL
             AND abs(coalesce(i.paid_value, 0)) < abs(coalesce(i.to_pay, i.gross_value, 0)))
BEGIN
    SELECT RAISE(ABORT, 'A fizetési mód fajtája nem változtatható, amíg nyitott számla használja');
END;
