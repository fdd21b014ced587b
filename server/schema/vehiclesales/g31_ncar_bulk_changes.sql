-- The price fields that the recalculation of selected deals changes and the card did not
-- keep yet: the fixed purchase price (net, gross) and the margin counted from below.
ALTER TABLE vehicle_order ADD COLUMN purchase_price_fix_ne NUMBER(16,4);
ALTER TABLE vehicle_order ADD COLUMN purchase_price_fix_br NUMBER(16,4);
ALTER TABLE vehicle_order ADD COLUMN arres_lent NUMBER(10,4);
