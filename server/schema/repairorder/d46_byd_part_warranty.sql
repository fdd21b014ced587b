-- The BYD importer's warranty limits by part code, which the work item editor's "BYD
-- alkatrészgarancia" asks about for the vehicle (the importer's interface stands in
-- here): the vehicle's limits and the part's own, in km and in months.
CREATE TABLE byd_part_warranty_limit (
    partcode              VARCHAR2(40) PRIMARY KEY,
    car_warrantymileage   NUMBER(10),
    car_warrantyperiod    NUMBER(6),
    part_warrantymileage  NUMBER(10),
    part_warrantyperiod   NUMBER(6)
);
INSERT INTO byd_part_warranty_limit VALUES ('10257469-00', 200000, 96, 150000, 96);
INSERT INTO byd_part_warranty_limit VALUES ('BYD-AC-1105', 100000, 72, 100000, 24);
