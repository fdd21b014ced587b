-- The vehicle groups as their register keeps them: a status (3: deleted), a brand, who
-- made the group and who is responsible for it, when; names and notes per language; a
-- removed link of a vehicle kept with its mark, so that linking it again revives it.
ALTER TABLE ncar_vehicle_group ADD COLUMN ncar_vehicle_group_guid VARCHAR2(40);
ALTER TABLE ncar_vehicle_group ADD COLUMN ncar_vehicle_group_status_id INTEGER;
ALTER TABLE ncar_vehicle_group ADD COLUMN brand_id INTEGER;
ALTER TABLE ncar_vehicle_group ADD COLUMN record_create_user_id INTEGER;
ALTER TABLE ncar_vehicle_group ADD COLUMN record_modify_user_id INTEGER;
ALTER TABLE ncar_vehicle_group ADD COLUMN record_create_date DATE;
ALTER TABLE ncar_vehicle_group ADD COLUMN record_modify_date DATE;
ALTER TABLE ncar_vehicle_group_link ADD COLUMN deleted VARCHAR2(1);

CREATE TABLE ncar_vehicle_group_status (
    id INTEGER PRIMARY KEY
);
INSERT INTO ncar_vehicle_group_status (id) VALUES (1), (2), (3);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('NCAR_VEHICLE_GROUP_STATUS', 1, 1, 'Aktív'), ('NCAR_VEHICLE_GROUP_STATUS', 1, 2, 'Lezárt'),
    ('NCAR_VEHICLE_GROUP_STATUS', 1, 3, 'Törölt');

UPDATE ncar_vehicle_group SET ncar_vehicle_group_status_id = CASE WHEN deleted IS NULL THEN 1 ELSE 3 END,
       brand_id = 1, record_create_user_id = 1, record_modify_user_id = 1,
       record_create_date = '2026-01-05 09:00:00', record_modify_date = '2026-01-05 09:00:00'
 WHERE ncar_vehicle_group_status_id IS NULL;
INSERT INTO params_name (table_id, lang_id, record_id, description, memo)
SELECT 'NCAR_VEHICLE_GROUP', 1, g.id, g.name, g.memo FROM ncar_vehicle_group g
 WHERE NOT EXISTS (SELECT 1 FROM params_name p WHERE p.table_id = 'NCAR_VEHICLE_GROUP' AND p.record_id = g.id);

INSERT INTO ncar_vehicle_group (id, name, memo, ncar_vehicle_group_guid, ncar_vehicle_group_status_id, brand_id,
                                record_create_user_id, record_modify_user_id, record_create_date, record_modify_date)
VALUES (19301, 'Győri Közlekedési Zrt. flotta', 'Tíz kisbusz, két ütemben', 'C19301-0000-4000-8000-000000019301', 1,
        1, 1, 1, '2026-02-10 10:00:00', '2026-02-12 14:30:00'),
       (19302, 'Régi bemutató csoport', NULL, 'C19302-0000-4000-8000-000000019302', 3, 1, 1, 1,
        '2025-03-01 08:00:00', '2025-09-30 16:00:00');
INSERT INTO params_name (table_id, lang_id, record_id, description, memo) VALUES
    ('NCAR_VEHICLE_GROUP', 1, 19301, 'Győri Közlekedési Zrt. flotta', 'Tíz kisbusz, két ütemben'),
    ('NCAR_VEHICLE_GROUP', 1, 19302, 'Régi bemutató csoport', NULL);
