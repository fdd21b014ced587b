-- Marketing actions as the task and dossier lists read them: an action and its
-- category, with their names per language in params_name. The marketing area that
-- keeps and chooses them is not part of the reference server; two demo actions stand
-- for it.
CREATE TABLE action (
    action_id          INTEGER PRIMARY KEY,
    action_category_id INTEGER,
    deleted            VARCHAR2(1)
);
INSERT INTO action (action_id, action_category_id, deleted) VALUES (12, 1, NULL), (13, 2, NULL);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('ACTION', 1, 12, 'Téli gumi akció'), ('ACTION', 1, 13, 'Garancia+ hűségprogram'),
    ('ACTION', 2, 12, 'Winter tyre campaign'), ('ACTION', 2, 13, 'Warranty+ loyalty programme'),
    ('ACTION_CATEGORY', 1, 1, 'Szezonális akció'), ('ACTION_CATEGORY', 1, 2, 'Hűségprogram'),
    ('ACTION_CATEGORY', 2, 1, 'Seasonal campaign'), ('ACTION_CATEGORY', 2, 2, 'Loyalty programme');
