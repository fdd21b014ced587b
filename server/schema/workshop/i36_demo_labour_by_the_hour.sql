-- Labour is counted by the hour: the demo's units gain "óra", which becomes its labour
-- unit and that of the labour catalogue's labour lines and the OWS request's labour. The
-- millilitre was also named "készlet" (the set's name) and the piece "darab" twice, so the
-- unit list named "készlet" twice; each unit keeps one name per language.
INSERT INTO art_unit (unit_id, code) VALUES (5, 'óra');
INSERT INTO params_name VALUES ('ART_UNIT', 1, 5, NULL, 'óra', NULL);
INSERT INTO params_name VALUES ('ART_UNIT', 2, 5, NULL, 'hour', NULL);
DELETE FROM params_name WHERE table_id = 'ART_UNIT' AND lang_id = 1 AND record_id = 3 AND description = 'készlet';
DELETE FROM params_name
 WHERE table_id = 'ART_UNIT'
   AND rowid NOT IN (SELECT min(rowid) FROM params_name WHERE table_id = 'ART_UNIT' GROUP BY lang_id, record_id);
UPDATE system_params SET num_value = 5 WHERE code = 'def_lab_unit' AND num_value = 1;
UPDATE fcj_item SET art_unit_id = 5 WHERE code = 'L' AND art_unit_id = 1;
UPDATE guar_temp_item SET art_unit_id = 5 WHERE item_id = 9602 AND art_unit_id = 1;
