-- The warranty fields of a work item as the work item editor writes them: the OWS
-- condition code, the causal part, the Mercedes order type and whether it was fixed by
-- hand, the warranty category (or subcontractor) code and the warranty reference invoice.
ALTER TABLE work_item ADD COLUMN condition_code VARCHAR2(10);
ALTER TABLE work_item ADD COLUMN main_item VARCHAR2(1);
ALTER TABLE work_item ADD COLUMN order_type VARCHAR2(1);
ALTER TABLE work_item ADD COLUMN order_type_fixed VARCHAR2(1);
ALTER TABLE work_item ADD COLUMN gar_item_category_code VARCHAR2(20);
ALTER TABLE work_item ADD COLUMN gar_ref_invoice_num VARCHAR2(40);
