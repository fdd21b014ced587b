-- The named places where new vehicles are stored; the deal card and the reservation
-- dialog take a position's name into their storage-locator fields.
CREATE TABLE ncar_storing_position (
    ncar_storing_position_id INTEGER PRIMARY KEY,
    description              VARCHAR2(40),
    deleted                  VARCHAR2(1)
);
INSERT INTO ncar_storing_position (ncar_storing_position_id, description, deleted) VALUES
    (1, 'A-12', NULL), (2, 'A-14', NULL), (3, 'Bemutatóterem', NULL), (4, 'Régi udvar', 'y');
