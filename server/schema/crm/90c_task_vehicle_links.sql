-- The vehicle links of a task that the task search asks about besides the new vehicle
-- and the registration number: a used vehicle's order number, the equipment (type) and
-- the design. Two demo tasks carry vehicle links.
ALTER TABLE task ADD COLUMN link_usedcar VARCHAR2(40);
ALTER TABLE task ADD COLUMN link_ncartype VARCHAR2(100);
ALTER TABLE task ADD COLUMN link_design VARCHAR2(100);
UPDATE task SET link_newcar = 'UJ-2026-0007', link_usedcar = 'HA-2025-0117', link_ncartype = 'Trend',
                link_design = '3 ajtós ferdehátú'
 WHERE task_id = 1;
UPDATE task SET link_newcar = 'UJ-2026-0042', link_usedcar = 'HA-2024-0999', link_car = 'MKV-512',
                link_ncartype = 'Titanium X', link_design = '5 ajtós kombi'
 WHERE task_id = 4;
