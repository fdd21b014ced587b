-- Supplier tender lines of free text beside the article lines, and what the tender print
-- counts and names on the head.
ALTER TABLE sup_tender_item ADD COLUMN temptype_id INTEGER;
ALTER TABLE sup_tender_item ADD COLUMN memo VARCHAR2(2000);
ALTER TABLE sup_tender_item ADD COLUMN unit_id INTEGER;
ALTER TABLE sup_tender_head ADD COLUMN print_count INTEGER;
ALTER TABLE sup_tender_head ADD COLUMN form_id INTEGER;
ALTER TABLE sup_tender_head ADD COLUMN deadline DATE;
UPDATE sup_tender_item SET temptype_id = 6 WHERE temptype_id IS NULL;
