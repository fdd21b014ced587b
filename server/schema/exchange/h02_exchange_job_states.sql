-- The statuses a server job can have, keyed by their text; their names are lingual.
CREATE TABLE server_jobs_state (
    state VARCHAR2(30) PRIMARY KEY
);
INSERT INTO server_jobs_state (state) VALUES ('running'), ('finished'), ('failed'), ('stopped'), ('terminated');
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('SERVER_JOBS_STATE', 1, NULL, 'running', 'Fut', NULL),
    ('SERVER_JOBS_STATE', 1, NULL, 'finished', 'Befejeződött', NULL),
    ('SERVER_JOBS_STATE', 1, NULL, 'failed', 'Hibával leállt', NULL),
    ('SERVER_JOBS_STATE', 1, NULL, 'stopped', 'Megszakítva', NULL),
    ('SERVER_JOBS_STATE', 1, NULL, 'terminated', 'Lezárva', NULL);
