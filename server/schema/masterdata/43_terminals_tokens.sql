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

-- The workplace settings of a terminal beyond those of the start-up data.
ALTER TABLE terminal ADD COLUMN can_import VARCHAR2(2);
ALTER TABLE terminal ADD COLUMN terminal_pcomm_port_book INTEGER;
ALTER TABLE terminal ADD COLUMN terminal_pcomm_port_qiro2 INTEGER;
ALTER TABLE terminal ADD COLUMN rfid_length INTEGER;
ALTER TABLE terminal ADD COLUMN rfid_total_length INTEGER;
ALTER TABLE terminal ADD COLUMN rfid_data_position INTEGER;
ALTER TABLE terminal ADD COLUMN worktimecolor INTEGER;
ALTER TABLE terminal ADD COLUMN worktime_all_color INTEGER;
ALTER TABLE terminal ADD COLUMN freetimecolor INTEGER;
ALTER TABLE terminal ADD COLUMN inworkcolor INTEGER;
ALTER TABLE terminal ADD COLUMN itemcolor INTEGER;
ALTER TABLE terminal ADD COLUMN wkfcolor INTEGER;
ALTER TABLE terminal ADD COLUMN reservedcolor INTEGER;
ALTER TABLE terminal ADD COLUMN firstdayofweek INTEGER;
ALTER TABLE terminal ADD COLUMN starttime DATE;
ALTER TABLE terminal ADD COLUMN endtime DATE;
ALTER TABLE terminal ADD COLUMN zcfm_display_name VARCHAR2(100);
ALTER TABLE terminal ADD COLUMN zcfm_place_num VARCHAR2(20);
ALTER TABLE terminal ADD COLUMN zcfm_display_id INTEGER;
ALTER TABLE terminal ADD COLUMN digit_sign_tool_usage_enabled VARCHAR2(1);
ALTER TABLE terminal ADD COLUMN digit_sign_tool_never_prompt VARCHAR2(1);
ALTER TABLE terminal ADD COLUMN digit_sign_tool_dim_x INTEGER;
ALTER TABLE terminal ADD COLUMN digit_sign_tool_dim_y INTEGER;
ALTER TABLE terminal ADD COLUMN conn_test_date DATE;
ALTER TABLE terminal ADD COLUMN conn_test_result VARCHAR2(100);
UPDATE terminal SET conn_test_date = '2024-01-08 08:15:00', conn_test_result = 'OK' WHERE terminal_id = 7;
INSERT INTO terminal (terminal_id, computer_name, user_name, terminal_memo, ip_address, bank_terminal_installed,
                      rfid_pcomm_port, rfid_baud_rate, rfid_length, rfid_total_length, rfid_data_position,
                      worktimecolor, calendar_time_scale, calendar_weekends, digit_sign_tool_usage_enabled,
                      digit_sign_tool_dim_x, digit_sign_tool_dim_y)
VALUES (8, 'PENZTAR-01', 'penztar', 'Pénztár', '10.0.0.21', 'y', '/dev/ttyUSB0', 9600, 10, 14, 3, 16777215, 30,
        'YYYYYYN', 'y', 400, 120);
INSERT INTO terminal (terminal_id, computer_name, user_name, terminal_memo, ip_address, deleted)
VALUES (9, 'RAKTAR-OLD', 'raktar', 'Régi raktári gép', '10.0.0.30', 'y');

-- The printers known to the system, and the printer of a document type on a terminal
-- (optionally only for one voucher prefix; prefix 0: any).
CREATE TABLE printers (
    printer_id   INTEGER PRIMARY KEY,
    printer_name VARCHAR2(200) NOT NULL UNIQUE
);
INSERT INTO printers (printer_id, printer_name) VALUES (1, 'Recepcio_HP_LaserJet');
INSERT INTO printers (printer_id, printer_name) VALUES (2, 'Szamla_Epson_FX');
CREATE TABLE terminal_printer (
    terminal_id INTEGER NOT NULL,
    bizt_id     INTEGER NOT NULL,
    prefix_id   INTEGER NOT NULL DEFAULT 0,
    printer_id  INTEGER NOT NULL REFERENCES printers (printer_id),
    PRIMARY KEY (terminal_id, bizt_id, prefix_id)
);
INSERT INTO terminal_printer (terminal_id, bizt_id, prefix_id, printer_id) VALUES (7, 3, 0, 2);

-- The customer-flow display workplaces.
CREATE TABLE zcfm_display (
    display_id INTEGER PRIMARY KEY,
    deleted    VARCHAR2(1)
);
INSERT INTO zcfm_display (display_id) VALUES (1);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES ('ZCFM_DISPLAY', 1, 1, 'Ügyfélfogadó kijelző');
CREATE TABLE zcfm_service_type (
    service_type_id INTEGER PRIMARY KEY,
    deleted         VARCHAR2(1)
);
INSERT INTO zcfm_service_type (service_type_id) VALUES (1);
INSERT INTO zcfm_service_type (service_type_id) VALUES (2);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES ('ZCFM_SERVICE_TYPE', 1, 1, 'Szerviz átvétel');
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES ('ZCFM_SERVICE_TYPE', 1, 2, 'Alkatrész kiadás');
CREATE TABLE terminal_zcfm_service (
    terminal_id     INTEGER NOT NULL,
    service_type_id INTEGER NOT NULL,
    PRIMARY KEY (terminal_id, service_type_id)
);

-- The document type whose prefixes a prefix group holds.
ALTER TABLE prefix_group ADD COLUMN bizt_id INTEGER;
UPDATE prefix_group SET bizt_id = 3 WHERE prefix_group_id = 3;
UPDATE prefix_group SET bizt_id = 1 WHERE prefix_group_id = 4;
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES ('BIZ_TIPUS', 1, 1, 'Raktári bizonylat');
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES ('BIZ_TIPUS', 1, 2, 'Megrendelés');
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES ('BIZ_TIPUS', 1, 3, 'Számla');

-- The administrator installs terminals and keeps the tokens.
INSERT INTO zsm_user_right VALUES (1, 'terminal_install');
INSERT INTO zsm_user_right VALUES (1, 'terminal_install_view');
INSERT INTO zsm_user_right VALUES (1, 'auth_token_maintenance');
