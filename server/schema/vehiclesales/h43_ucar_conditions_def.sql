-- The lines of a used vehicle's condition sheet: a position on the sheet, an optional
-- default text and the minimum length of what is written against the line (-1: asked
-- when the sheet is recorded); names and memos per language in params_name.
CREATE TABLE ucar_conditions_def (
    id                  INTEGER PRIMARY KEY,
    position            INTEGER,
    min_length          INTEGER,
    default_description VARCHAR2(60),
    deleted             VARCHAR2(1)
);
INSERT INTO ucar_conditions_def (id, position, min_length, default_description, deleted) VALUES
    (20021, 1, 5, NULL, NULL), (20022, 2, 5, NULL, NULL), (20023, 3, 0, '#Nyári/Téli', NULL),
    (20024, 4, 10, NULL, NULL), (20025, 5, -1, NULL, NULL), (20026, 9, 0, NULL, 'y');
INSERT INTO params_name (table_id, lang_id, record_id, description, memo) VALUES
    ('UCAR_CONDITIONS_DEF', 1, 20021, 'Karosszéria', 'Horpadások, rozsda'),
    ('UCAR_CONDITIONS_DEF', 1, 20022, 'Fényezés', NULL),
    ('UCAR_CONDITIONS_DEF', 1, 20023, 'Gumiabroncsok', 'Évszak és mintamélység'),
    ('UCAR_CONDITIONS_DEF', 1, 20024, 'Belső tér', NULL),
    ('UCAR_CONDITIONS_DEF', 1, 20025, 'Szervizkönyv', NULL),
    ('UCAR_CONDITIONS_DEF', 1, 20026, 'Régi állapottétel', NULL);
INSERT INTO tables (table_id, table_name, logged, log_key_column, log_guid_column, modifiable, new_enabled) VALUES
    (20003, 'UCAR_CONDITIONS_DEF', 'y', 'id', NULL, 'y', NULL);
