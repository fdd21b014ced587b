-- A database made while the class list ran 1 passenger car, 2 light commercial vehicle,
-- 3 lorry takes the one numbering from 0: 0 passenger car, 1 light commercial vehicle, the
-- lorry staying 3. A database made since holds the new list already (no class 2) and
-- nothing here changes it. The classes chosen from the list (vehicles, models,
-- labour-group links, trade-ins) move down by one; the demo's seeded rows get their class
-- by their keys, whichever numbering they came with; the types (written both ways before)
-- keep theirs but the demo's.
CREATE TABLE qiro_vehicle_class_renumber AS
SELECT count(*) AS old FROM code_list WHERE list_name = 'vehicle_class' AND item_id = 2 AND code = 'N1';

UPDATE car SET fajta = fajta - 1
 WHERE (SELECT old FROM qiro_vehicle_class_renumber) > 0 AND fajta IN (1, 2);
UPDATE car SET fajta = 1
 WHERE (SELECT old FROM qiro_vehicle_class_renumber) > 0 AND car_id = 17103;
UPDATE car SET fajta = 0
 WHERE (SELECT old FROM qiro_vehicle_class_renumber) > 0
   AND car_id IN (22, 23, 24, 26, 28, 16001, 17101, 17102, 19901, 35101, 35102);

UPDATE ncar_model SET fajta = CAST(CAST(fajta AS INTEGER) - 1 AS TEXT)
 WHERE (SELECT old FROM qiro_vehicle_class_renumber) > 0 AND CAST(fajta AS INTEGER) IN (1, 2);
UPDATE ncar_model SET fajta = CASE model_id WHEN 5 THEN '1' ELSE '0' END
 WHERE (SELECT old FROM qiro_vehicle_class_renumber) > 0 AND model_id IN (1, 2, 3, 4, 5, 6, 7);

UPDATE ncar_basic_type SET fajta = 0
 WHERE (SELECT old FROM qiro_vehicle_class_renumber) > 0
   AND basic_type_id IN (1, 2, 3, 19350, 20001, 20002, 20003);

UPDATE vin_number_labour_group SET vehicle_class_id = vehicle_class_id - 1
 WHERE (SELECT old FROM qiro_vehicle_class_renumber) > 0 AND vehicle_class_id IN (1, 2);

UPDATE vhc_neg_compensation SET vehicle_class_id = vehicle_class_id - 1
 WHERE (SELECT old FROM qiro_vehicle_class_renumber) > 0 AND vehicle_class_id IN (1, 2);
UPDATE vhc_neg_compensation_hist SET vehicle_class_id = vehicle_class_id - 1
 WHERE (SELECT old FROM qiro_vehicle_class_renumber) > 0 AND vehicle_class_id IN (1, 2);

-- The used vehicles' defaults were kept under the list's numbers, with a passenger-car row
-- of class 0 beside them: the list's rows take its place, one class after the other.
DELETE FROM vhc_default_tax
 WHERE (SELECT old FROM qiro_vehicle_class_renumber) > 0 AND agazat_id = 5 AND vehicle_class_id = 0
   AND EXISTS (SELECT 1 FROM vhc_default_tax WHERE agazat_id = 5 AND vehicle_class_id = 2);
UPDATE vhc_default_tax SET vehicle_class_id = 0, id = id - 1
 WHERE (SELECT old FROM qiro_vehicle_class_renumber) > 0 AND agazat_id = 5 AND vehicle_class_id = 1
   AND EXISTS (SELECT 1 FROM vhc_default_tax WHERE agazat_id = 5 AND vehicle_class_id = 2);
UPDATE vhc_default_tax SET vehicle_class_id = 1, id = id - 1
 WHERE (SELECT old FROM qiro_vehicle_class_renumber) > 0 AND agazat_id = 5 AND vehicle_class_id = 2;
UPDATE vhc_default_tax SET class_name = 'Kishaszonjármű'
 WHERE (SELECT old FROM qiro_vehicle_class_renumber) > 0 AND vehicle_class_id = 1;

UPDATE stock_types SET name = CASE stock_type_id WHEN 21 THEN 'Használt személygépkocsi készlet'
                                                 ELSE 'Használt haszonjármű készlet' END
 WHERE (SELECT old FROM qiro_vehicle_class_renumber) > 0 AND stock_type_id IN (21, 22);
UPDATE params_name SET description = CASE record_id * 10 + lang_id
        WHEN 211 THEN 'Használt személygépkocsi készlet' WHEN 212 THEN 'Used passenger car stock'
        WHEN 221 THEN 'Használt haszonjármű készlet' ELSE 'Used commercial vehicle stock' END
 WHERE (SELECT old FROM qiro_vehicle_class_renumber) > 0 AND table_id = 'STOCK_TYPES' AND record_id IN (21, 22)
   AND lang_id IN (1, 2);

-- The list and its names last.
UPDATE params_name SET record_id = record_id - 1
 WHERE (SELECT old FROM qiro_vehicle_class_renumber) > 0 AND upper(table_id) = 'VEHICLE_CLASS'
   AND record_id IN (1, 2);
UPDATE params_name SET description = 'Kishaszonjármű'
 WHERE (SELECT old FROM qiro_vehicle_class_renumber) > 0 AND upper(table_id) = 'VEHICLE_CLASS' AND lang_id = 1
   AND record_id = 1;
UPDATE code_list SET item_id = 0
 WHERE (SELECT old FROM qiro_vehicle_class_renumber) > 0 AND list_name = 'vehicle_class' AND item_id = 1;
UPDATE code_list SET item_id = 1, description = 'Kishaszonjármű'
 WHERE (SELECT old FROM qiro_vehicle_class_renumber) > 0 AND list_name = 'vehicle_class' AND item_id = 2;

DROP TABLE qiro_vehicle_class_renumber;
