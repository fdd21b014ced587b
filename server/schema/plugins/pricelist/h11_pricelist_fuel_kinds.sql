-- The fuels' system codes are the fuel kinds of the vehicle range (1 petrol, 2 diesel,
-- 3 LPG/petrol, 4 LPG, 5 electric, 6 hybrid, 7 hydrogen, 8 alcohol, 9 flexi-fuel): the
-- price-list import finds a motor's fuel by that code and brings a fuel of a kind the
-- database lacks in with its code alone (its name follows from the kind), so a fuel's
-- name may be empty.
CREATE TABLE fuel_by_kind (
    fuel_id   INTEGER PRIMARY KEY,
    fuel_code VARCHAR2(10),
    name      VARCHAR2(40),
    deleted   VARCHAR2(1),
    fuel_guid VARCHAR2(20)
);
INSERT INTO fuel_by_kind (fuel_id, fuel_code, name, deleted, fuel_guid)
    SELECT fuel_id, CASE upper(fuel_code) WHEN 'B' THEN '1' WHEN 'D' THEN '2' WHEN 'LPG' THEN '4'
                    WHEN 'E' THEN '5' ELSE fuel_code END, name, deleted, fuel_guid
    FROM fuel;
DROP TABLE fuel;
ALTER TABLE fuel_by_kind RENAME TO fuel;
