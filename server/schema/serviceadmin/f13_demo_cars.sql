-- The repair-order search's demo cars keep the rules of the shared car park: each has
-- its guid (windows lock a car by it), and the Kia Ceed belongs to
-- the dealership itself, as the demo's CX-5 does, so partner searches by make find the
-- partners they did before.
UPDATE car SET car_guid = '7E1C0A52-0000-4000-8000-0000000' || car_id
 WHERE car_id BETWEEN 14001 AND 14003 AND (car_guid IS NULL OR car_guid = '');
UPDATE car SET payer = 1, owner = 1 WHERE car_id = 14002 AND owner = 202;
