-- The draft invoices of a repair order's payer sheets: a temporary voucher head per payer
-- kind (service_type, original_id = the repair order) and items that name the job they came
-- from and their kind (1 part, 2 labour, 4 subcontract, 0 none; itemtype 8 a text line).
ALTER TABLE move_temp_item ADD COLUMN job_id INTEGER;
ALTER TABLE move_temp_item ADD COLUMN witype_id INTEGER;
ALTER TABLE move_temp_item ADD COLUMN itemtype INTEGER;
-- What a repair-order prefix's item of a payer kind sets for that kind's sheet.
ALTER TABLE prefix_items ADD COLUMN warning_if_nullprice VARCHAR2(1);
ALTER TABLE prefix_items ADD COLUMN prohibit_if_nullprice VARCHAR2(1);
ALTER TABLE prefix_items ADD COLUMN def_bank_id INTEGER;
ALTER TABLE prefix_items ADD COLUMN not_print_subscribe VARCHAR2(1);
ALTER TABLE prefix_items ADD COLUMN default_paytype_id INTEGER;
ALTER TABLE prefix_items ADD COLUMN def_deadline INTEGER;
-- The settings of the repair order's sheets and check list, off in the demo.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, description) VALUES
    (12881, 100, 'checklists_enabled', 'F', NULL, 'Checklisták használata'),
    (12882, 100, 'inv_credate_perform_date', 'F', NULL, 'Számla kelte a teljesítés napja');
-- The job lists: a job's deadline (days and the hour as a fraction of a day, or typed by
-- hand), a work item's division state among the workers (0 none, 1 partly, 2 whole).
ALTER TABLE job ADD COLUMN deadline_days NUMBER;
ALTER TABLE job ADD COLUMN deadline_hours NUMBER;
ALTER TABLE job ADD COLUMN deadline_manual VARCHAR2(1);
ALTER TABLE work_item ADD COLUMN endstatus VARCHAR2(1);
