-- Demo vehicles seeded without their GUID: a vehicle is locked for editing by its GUID,
-- so each gets one of the same form as the others.
UPDATE car SET car_guid = '7E1C0A52-0000-4000-8000-' || substr('000000000000' || car_id, -12)
 WHERE car_guid IS NULL OR car_guid = '';
