-- The workshop's bays as a dated history: from which day it has how many mechanical and
-- body-shop bays (the server keeps each period's last day); demo periods of the main site.
CREATE TABLE service_bays (
    service_bays_id INTEGER PRIMARY KEY,
    valid_from      DATE NOT NULL,
    valid_to        DATE,
    service         NUMBER(6),
    karos           NUMBER(6)
);
INSERT INTO service_bays VALUES
    (1, '2024-01-01 00:00:00', '2025-06-30 00:00:00', 6, 2),
    (2, '2025-07-01 00:00:00', NULL, 8, 3);
