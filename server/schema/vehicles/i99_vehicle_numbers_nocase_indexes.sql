-- A vehicle's plate, VIN and chassis number are looked up whatever their case (the repair
-- order search, the counters): indexes in the NOCASE collation serve those look-ups.
CREATE INDEX IF NOT EXISTS car_lic_plate_num_nocase ON car (lic_plate_num COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS car_vin_number_nocase ON car (vin_number COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS car_fin_nocase ON car (fin COLLATE NOCASE);
-- A new repair order asks for the open buyer orders of its payer or its vehicle.
CREATE INDEX IF NOT EXISTS buyer_order_head_customer ON buyer_order_head (cus_id);
CREATE INDEX IF NOT EXISTS buyer_order_head_vehicle ON buyer_order_head (car_id);
