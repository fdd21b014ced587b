-- Records that another user holds open for editing (their record locks) are not changed
-- by client SQL from another window, as the deal card is not: a stale window overwrites
-- nothing; the holder's own statements and the server's procedures go through.

-- A filing (its window's lock: DOCKETING by the filing's key); the search page's invoice
-- link would otherwise be lost by the holder's next save.
CREATE TRIGGER IF NOT EXISTS docketing_held_by_other
BEFORE UPDATE ON docketing
WHEN row_held_by_other('DOCKETING', OLD.docketing_id) = 1
BEGIN
    SELECT RAISE(ABORT, 'ORA-20951: Az iktatást más felhasználó szerkeszti: a módosítás nem menthető.');
END;

-- A repair order's head (WORKFORM by the order's key): only the fields its window saves,
-- so that the workshop's own flags of an open order still change.
CREATE TRIGGER IF NOT EXISTS workform_held_by_other
BEFORE UPDATE OF car_id, payer, owner, contact_cus_id, wptype_id, worktype_id, advisor, km_no, memo, cus_memo,
    car_memo, damages, parking_place, guar_request, guar_confirm, damage_no, own_order_no, projectguid, export_type,
    est_price, benzin, inv_memo, test_drive, customer_satisfied, callback_date, inv_explained, repair_ok_date
ON workform
WHEN row_held_by_other('WORKFORM', OLD.wkf_id) = 1
BEGIN
    SELECT RAISE(ABORT, 'ORA-20951: A munkalapot más felhasználó szerkeszti: a módosítás nem menthető.');
END;

-- A customer (CUSTOMER by the customer's key).
CREATE TRIGGER IF NOT EXISTS customer_held_by_other
BEFORE UPDATE ON customer
WHEN row_held_by_other('CUSTOMER', OLD.cus_id) = 1
BEGIN
    SELECT RAISE(ABORT, 'ORA-20951: Az ügyfelet más felhasználó szerkeszti: a módosítás nem menthető.');
END;

-- A vehicle (its register locks CAR by the vehicle's GUID).
CREATE TRIGGER IF NOT EXISTS car_held_by_other
BEFORE UPDATE ON car
WHEN row_held_by_other('CAR', OLD.car_guid) = 1
BEGIN
    SELECT RAISE(ABORT, 'ORA-20951: A járművet más felhasználó szerkeszti: a módosítás nem menthető.');
END;
