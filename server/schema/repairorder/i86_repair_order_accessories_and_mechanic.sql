-- What the reception records beside the head's own fields: the accessories handed in with
-- the vehicle (the accessory ids in the order the window lists them, comma-separated) and
-- the mechanic responsible for the repair.
ALTER TABLE workform ADD COLUMN acc_ids VARCHAR2(2000);
ALTER TABLE workform ADD COLUMN responsible_worker INTEGER;
