-- The parts store's code tables as their registers keep them: names and memos per
-- language, the user statistical codes' flags and article group, the margin groups'
-- four percentages (all measured from the top), and deleted quantity units.

ALTER TABLE user_statcode ADD COLUMN exportable VARCHAR2(1);
ALTER TABLE user_statcode ADD COLUMN printable VARCHAR2(1);
ALTER TABLE user_statcode ADD COLUMN artgroup_id INTEGER;
ALTER TABLE user_statcode ADD COLUMN system_type VARCHAR2(10);

ALTER TABLE margin ADD COLUMN margin_value_basic NUMBER(12,8);
ALTER TABLE margin ADD COLUMN margin_value_additional NUMBER(12,8);
ALTER TABLE margin ADD COLUMN margin_value_rush NUMBER(12,8);
ALTER TABLE margin ADD COLUMN margin_code VARCHAR2(10) GENERATED ALWAYS AS (code) VIRTUAL;

ALTER TABLE art_unit ADD COLUMN deleted VARCHAR2(1);
ALTER TABLE art_unit ADD COLUMN art_unit_id INTEGER GENERATED ALWAYS AS (unit_id) VIRTUAL;

-- The names kept so far beside the rows become their Hungarian names.
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'STATCODE_TYPE', 1, t.statcodetype_id, NULL, t.name, NULL FROM statcode_type t
     WHERE NOT EXISTS (SELECT 1 FROM params_name p WHERE p.table_id = 'STATCODE_TYPE' AND p.lang_id = 1
                                                     AND p.record_id = t.statcodetype_id);
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'USER_STATCODE', 1, s.statcode_id, NULL, s.name, NULL FROM user_statcode s
     WHERE s.name IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM params_name p WHERE p.table_id = 'USER_STATCODE' AND p.lang_id = 1
                                                     AND p.record_id = s.statcode_id);
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'MARGIN', 1, m.margin_id, NULL, m.description, NULL FROM margin m
     WHERE NOT EXISTS (SELECT 1 FROM params_name p WHERE p.table_id = 'MARGIN' AND p.lang_id = 1
                                                     AND p.record_id = m.margin_id);
UPDATE margin SET margin_value_basic = margin_value WHERE margin_value IS NOT NULL AND margin_value_basic IS NULL;
UPDATE margin SET margin_value_rush = margin_value WHERE margin_value IS NOT NULL AND margin_value_rush IS NULL;

-- Demo rows: a tyre-size code type with its codes, a competitor's code, a rush margin
-- group and a unit nobody uses any more.
INSERT INTO statcode_type (statcodetype_id, name, deleted, code) VALUES
    (9011, 'Gumiméret', NULL, NULL),
    (9012, 'Régi besorolás', 'y', NULL);
INSERT INTO params_name VALUES ('STATCODE_TYPE', 1, 9011, NULL, 'Gumiméret', 'Abroncsméretek a gumitárolóhoz');
INSERT INTO params_name VALUES ('STATCODE_TYPE', 1, 9012, NULL, 'Régi besorolás', NULL);
INSERT INTO user_statcode (statcode_id, statcodetype_id, statcode, name, pdp, deleted, printable) VALUES
    (9011, 9011, '205/55R16', '205/55 R16', NULL, NULL, 'y'),
    (9012, 9011, '225/45R17', '225/45 R17', NULL, NULL, 'y');
INSERT INTO params_name VALUES ('USER_STATCODE', 1, 9011, NULL, '205/55 R16', NULL);
INSERT INTO params_name VALUES ('USER_STATCODE', 1, 9012, NULL, '225/45 R17', NULL);
INSERT INTO margin (margin_id, code, description, margin_value, margin_value_basic, margin_value_additional,
                    margin_value_rush) VALUES
    (9011, 'SURG', 'Sürgős rendelés', 30, 25, 5, 40);
INSERT INTO params_name VALUES ('MARGIN', 1, 9011, NULL, 'Sürgős rendelés', 'Soron kívüli rendelések árrése');
INSERT INTO art_unit (unit_id, code, deleted) VALUES (9011, 'CSOM', 'y');
INSERT INTO params_name VALUES ('ART_UNIT', 1, 9011, NULL, 'csomag', NULL);
