-- The labour groups (a numeric code pointing to a labour category, optionally per site)
-- and the vehicles linked to them by VIN or FIN, car type, vehicle class or model; the
-- link keeps the group's code.

CREATE TABLE labour_group (
    labour_group_id   INTEGER PRIMARY KEY,
    labour_group_code INTEGER NOT NULL,
    cat_id            INTEGER NOT NULL,
    site_id           INTEGER,
    deleted           VARCHAR2(1)
);

CREATE TABLE vin_number_labour_group (
    id               INTEGER PRIMARY KEY,
    vin              VARCHAR2(30),
    fin              VARCHAR2(30),
    cartype_id       INTEGER,
    model_id         INTEGER,
    vehicle_class_id INTEGER,
    labour_group_id  INTEGER NOT NULL
);

-- Demo data: general and body-shop groups at Budapest, the general one at Győr too, an
-- old electrical group deleted; links by a VIN, a car type and a vehicle class.
INSERT INTO labour_group (labour_group_id, labour_group_code, cat_id, site_id, deleted) VALUES
    (1, 10, 1, 1, NULL), (2, 20, 2, 1, NULL), (3, 10, 1, 2, NULL), (4, 30, 3, 1, 'y');
INSERT INTO vin_number_labour_group (id, vin, fin, cartype_id, model_id, vehicle_class_id, labour_group_id) VALUES
    (1, 'WF0AXXGCDA1234567', NULL, NULL, NULL, NULL, 10),
    (2, NULL, NULL, 2, NULL, NULL, 20),
    (3, NULL, NULL, NULL, NULL, 3, 20);
