-- The XENTRY parts list of a buyer order's temporary voucher, as the buyer order window
-- reads it: the diagnostic system's list opened for the voucher and its address.
CREATE VIEW buyer_order_head_xentry AS
SELECT order_id temp_head_id, partslistid, 'https://parts.xentry.invalid/partslist/' || partslistid browserurl
FROM xentry_parts_list
WHERE deleted IS NULL AND order_id IS NOT NULL;
