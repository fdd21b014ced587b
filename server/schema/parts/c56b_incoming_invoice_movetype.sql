-- The incoming invoice prefix and its cash receipt pair receive the goods they are
-- written for: their stock voucher is a receipt (move type 2, "Beszerzés", the move type
-- of their invoice type), not a sale.
UPDATE prefix SET movetype_id = 2 WHERE prefix_value IN ('BSZ', 'BNY');
