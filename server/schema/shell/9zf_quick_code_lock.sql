-- A quick code locked after repeated wrong PINs opens again at this time (milliseconds
-- since the epoch); empty: not locked.
ALTER TABLE zsm_quick_code ADD COLUMN locked_until INTEGER;
