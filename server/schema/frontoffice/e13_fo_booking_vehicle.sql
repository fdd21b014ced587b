-- A booking for a new vehicle keeps the vehicle's own order number, and every booking the
-- model code chosen for it.
ALTER TABLE advanced_booking ADD COLUMN own_order_no VARCHAR2(30);
ALTER TABLE advanced_booking ADD COLUMN modell VARCHAR2(60);
