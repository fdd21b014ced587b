-- A warranty claim's items and jobs keep what they were when the claim was made from the
-- repair order beside what is claimed: the first change of a line or a job's split keeps
-- its values before the change (originals_kept marks that they are kept).
ALTER TABLE guar_temp_item ADD COLUMN originals_kept VARCHAR2(1);
ALTER TABLE guar_temp_item ADD COLUMN original_code VARCHAR2(30);
ALTER TABLE guar_temp_item ADD COLUMN original_description VARCHAR2(80);
ALTER TABLE guar_temp_item ADD COLUMN original_quantity NUMBER(14,3);
ALTER TABLE guar_temp_item ADD COLUMN original_unit INTEGER;
ALTER TABLE guar_temp_item ADD COLUMN original_price NUMBER(16,4);
ALTER TABLE guar_temp_item ADD COLUMN original_netto NUMBER(16,4);
ALTER TABLE guar_temp_item ADD COLUMN original_ford_return_price NUMBER(16,4);
ALTER TABLE guar_temp_item ADD COLUMN original_technician_id VARCHAR2(10);
ALTER TABLE guar_temp_job ADD COLUMN originals_kept VARCHAR2(1);
ALTER TABLE guar_temp_job ADD COLUMN original_customer_amount NUMBER(16,2);
ALTER TABLE guar_temp_job ADD COLUMN original_internal_amount NUMBER(16,2);
