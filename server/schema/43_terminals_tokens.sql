-- Terminals as the terminal register edits them, their printers per document type, and
-- authentication tokens as the token register lists them.
--
-- A token's text is shown to its creator once; the server keeps only its SHA-256 hash
-- and its first four characters (`token`), so that a listed token can be recognised.

ALTER TABLE zsm_auth_token RENAME COLUMN token_id TO id;
ALTER TABLE zsm_auth_token RENAME COLUMN revoked TO deleted;
ALTER TABLE zsm_auth_token ADD COLUMN token VARCHAR2(20);
ALTER TABLE zsm_auth_token ADD COLUMN terminal_id INTEGER;
ALTER TABLE zsm_auth_token ADD COLUMN site_id INTEGER;
ALTER TABLE zsm_auth_token ADD COLUMN startup_mode_id INTEGER;
ALTER TABLE zsm_auth_token ADD COLUMN record_create_user_id INTEGER;
ALTER TABLE zsm_auth_token ADD COLUMN record_create_date DATE;
UPDATE zsm_auth_token SET token = 'DEMO…', site_id = 1, record_create_user_id = 1,
    record_create_date = '2024-01-08 09:00:00';

CREATE TABLE startup_mode (
    id   INTEGER PRIMARY KEY,
    code VARCHAR2(40) NOT NULL UNIQUE
);
INSERT INTO startup_mode (id, code) VALUES (1, 'kiosk');
INSERT INTO startup_mode (id, code) VALUES (2, 'react');
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES ('STARTUP_MODE', 1, 1, 'Ügyfélhívó kioszk');
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES ('STARTUP_MODE', 2, 1, 'Customer-flow kiosk');
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES ('STARTUP_MODE', 1, 2, 'REACT SR jelentés küldése');


INSERT INTO zsm_function (function_code, description) VALUES ('terminal_install', 'Terminálok installálása');
INSERT INTO zsm_function (function_code, description) VALUES ('terminal_install_view', 'Terminálok megtekintése');
INSERT INTO zsm_function (function_code, description) VALUES ('auth_token_maintenance', 'Autentikációs tokenek kezelése');
