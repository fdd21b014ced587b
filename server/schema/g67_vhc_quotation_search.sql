-- The vehicle order columns the quotation search lists: the supplier invoice of the vehicle
-- (its invoice id and the site code it was booked at) and the suspension mark.
ALTER TABLE vehicle_order ADD COLUMN factory_invoice_site_inv_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN factory_invoice_site_code VARCHAR2(20);
ALTER TABLE vehicle_order ADD COLUMN suspended_indicator VARCHAR2(1);
