-- The Daimler GO order states the deal search filters by (the GO interface's list), the
-- state a deal's GO order is in, and where the deal's vehicle is now.

CREATE TABLE IF NOT EXISTS daimler_go_status (
    code        VARCHAR2(20) PRIMARY KEY,
    description VARCHAR2(100)
);
INSERT INTO daimler_go_status (code, description) VALUES
    ('ORD', 'Megrendelve'),
    ('PRD', 'Gyártásban'),
    ('SHP', 'Szállítás alatt'),
    ('DLV', 'Kiszállítva');

ALTER TABLE vehicle_order ADD COLUMN daimler_go_status VARCHAR2(20);

-- Where the deal's vehicle is now: a partner (a logistics compound, a dealer), or a
-- place typed freely.
ALTER TABLE vehicle_order ADD COLUMN current_location_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN current_location_name VARCHAR2(100);

-- The fleet flag the cost cover of an invoiced or handed-over deal's invoice was last
-- reckoned with.
ALTER TABLE vehicle_order ADD COLUMN inv_costcover_fleet VARCHAR2(1);
