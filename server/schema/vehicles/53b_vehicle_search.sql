-- The vehicle search reads a vehicle's own order number by the vehicle's GUID.
CREATE INDEX vehicle_order_car_guid_idx ON vehicle_order (car_guid);
