-- The desk form of a repair order's checklist: what was left with the vehicle on the
-- instance, and a remark per item.
ALTER TABLE wkf_checklist ADD COLUMN attachment_list VARCHAR2(2000);
ALTER TABLE wkf_checklist_item ADD COLUMN text VARCHAR2(4000);
UPDATE wkf_checklist SET attachment_list = 'Forgalmi engedély, pótkulcs' WHERE wkf_checklist_id = 15361;
UPDATE wkf_checklist_item SET text = 'Nívó a minimum közelében' WHERE id = 15372;
