-- The user's id at the manufacturer's diagnostic system: with it the parts issue opens
-- the vehicle's parts list there (not set in the demo).
ALTER TABLE usr_data ADD COLUMN daimleruserid VARCHAR2(40);
