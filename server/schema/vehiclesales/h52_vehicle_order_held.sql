-- A deal card that another user holds open (its record lock, VEHICLE_ORDER by the card's
-- key) is not changed by the card's save from another window: a stale window overwrites
-- nothing; the holder's own saves and the server's procedures go through.
CREATE TRIGGER IF NOT EXISTS vehicle_order_held_by_other
BEFORE UPDATE ON vehicle_order
WHEN row_held_by_other('VEHICLE_ORDER', OLD.basic_data_id) = 1
BEGIN
    SELECT RAISE(ABORT, 'ORA-20951: A jármű kartont más felhasználó szerkeszti: a módosítás nem menthető.');
END;
