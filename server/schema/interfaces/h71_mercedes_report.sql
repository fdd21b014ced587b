-- The parts and repair-order invoice report of the Mercedes-Benz dealer: the mileage an
-- invoice was made at, and the demo's genuine parts (an article group of the make).
ALTER TABLE invoice ADD COLUMN car_km INTEGER;
INSERT INTO artgroup (artgroup_id, code, description, brand_id, deleted) VALUES
    (42711, 'MBALK', 'Mercedes-Benz gyári alkatrészek', 42701, NULL);
