-- The attendance entry types the barcode terminal takes as "SCH" codes are those with the
-- work-type flag: the demo's work time (type 1, arrival and leave) and training.
UPDATE wschedule_type SET work_type_flag = 'Y' WHERE type_id IN (1, 4);
