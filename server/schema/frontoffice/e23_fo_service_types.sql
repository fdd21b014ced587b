-- The customer flow's service types as their register edits them: the worker group that
-- records the bookings, the arrival alert, the brand and the default mark.
ALTER TABLE zcfm_service_type ADD COLUMN reg_custype_id INTEGER;
ALTER TABLE zcfm_service_type ADD COLUMN alarm VARCHAR2(1);
ALTER TABLE zcfm_service_type ADD COLUMN brand_id INTEGER;
ALTER TABLE zcfm_service_type ADD COLUMN def VARCHAR2(1);
UPDATE zcfm_service_type SET reg_custype_id = 21, def = 'y', alarm = 'y' WHERE service_type_id = 1;
