-- The depreciation run: the trial table a trial run writes its rows into (the same
-- columns as targyi_forg; the next trial run clears it), and the movement kind its rows
-- are booked with.
CREATE TABLE targyi_forg_p AS SELECT * FROM targyi_forg WHERE 0;

INSERT INTO qiro_sequences (name, value) VALUES ('TARGYI_FORG_P_SEQ', 33600);

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (33507, 33500, 'targyi_ecs', 'N', NULL, 7, NULL, 'Tárgyi eszköz értékcsökkenés mozgásneme');
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('SYSTEM_PARAMS', 1, 33507, NULL, 'Tárgyi eszköz értékcsökkenés mozgásneme', NULL);
