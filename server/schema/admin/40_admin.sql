-- Administration: the register of the system's tables, and the change log the server
-- writes for every insert, update and delete of a logged table's records (the server
-- makes the triggers at start from the rows marked `logged`).

CREATE TABLE tables (
    table_id        INTEGER PRIMARY KEY,
    table_name      VARCHAR2(60) NOT NULL UNIQUE COLLATE NOCASE,
    logged          VARCHAR2(1),  -- 'y': changes of its records reach the change log
    log_key_column  VARCHAR2(60), -- the column logged as record_id (default: the integer key)
    log_guid_column VARCHAR2(60), -- the column logged as record_guid
    modifiable      VARCHAR2(1),  -- its record names may be translated
    new_enabled     VARCHAR2(1)
);
INSERT INTO tables (table_id, table_name, logged, log_key_column, log_guid_column, modifiable, new_enabled) VALUES
    (1, 'SYSTEM_PARAMS', 'y', 'param_id', NULL, 'y', NULL),
    (2, 'SYSTEM_PARAMS_BRAND', 'y', 'param_id', NULL, NULL, NULL),
    (3, 'TERMINAL', 'y', 'terminal_id', NULL, NULL, NULL),
    (4, 'ZSM_AUTH_TOKEN', NULL, NULL, NULL, NULL, NULL),
    (5, 'CUSTYPE', 'y', 'custype_id', NULL, 'y', 'y'),
    (6, 'CURRENCY', 'y', 'currency_id', NULL, NULL, NULL),
    (7, 'TAXCODE', 'y', 'tax_id', NULL, 'y', NULL),
    (8, 'STOCK', 'y', 'stock_id', NULL, 'y', 'y'),
    (9, 'PREFIX', 'y', 'prefix_id', NULL, NULL, NULL),
    (10, 'USR_DATA', 'y', 'user_id', 'guid', NULL, NULL),
    (11, 'ART_UNIT', NULL, NULL, NULL, 'y', 'y');

INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('TABLES', 1, 1, NULL, 'Rendszerparaméterek', NULL),
    ('TABLES', 2, 1, NULL, 'System parameters', NULL),
    ('TABLES', 1, 2, NULL, 'Rendszerparaméterek márkánként', NULL),
    ('TABLES', 1, 3, NULL, 'Munkaállomások', NULL),
    ('TABLES', 2, 3, NULL, 'Workstations', NULL),
    ('TABLES', 1, 4, NULL, 'Azonosító tokenek', NULL),
    ('TABLES', 1, 5, NULL, 'Ügyféltípusok', NULL),
    ('TABLES', 1, 6, NULL, 'Pénznemek', NULL),
    ('TABLES', 1, 7, NULL, 'Áfakódok', NULL),
    ('TABLES', 1, 8, NULL, 'Raktárak', NULL),
    ('TABLES', 1, 9, NULL, 'Bizonylat prefixek', NULL),
    ('TABLES', 1, 10, NULL, 'Felhasználók', NULL),
    ('TABLES', 1, 11, NULL, 'Mennyiségi egységek', NULL);

CREATE TABLE mixed_log (
    mixlog_id         INTEGER PRIMARY KEY,
    table_id          INTEGER NOT NULL,
    record_id         INTEGER,
    record_guid       VARCHAR2(40),
    mixlog_chgdata    CLOB,
    mixlog_chgdate    DATE NOT NULL,
    mixlog_action     VARCHAR2(10) NOT NULL,
    modify_user_name  VARCHAR2(64),
    modify_site_code  VARCHAR2(10),
    ugyint_kontakt_id INTEGER,
    terminal_id       INTEGER,
    tran_id           INTEGER
);
CREATE INDEX mixed_log_record ON mixed_log (table_id, record_id);
CREATE INDEX mixed_log_guid ON mixed_log (table_id, record_guid);

INSERT INTO mixed_log (table_id, record_id, record_guid, mixlog_chgdata, mixlog_chgdate, mixlog_action,
                       modify_user_name, modify_site_code, ugyint_kontakt_id, terminal_id, tran_id) VALUES
    (1, 5, NULL, 'CODE:alert_timer_interval' || char(10) || 'NUM_VALUE:30', '2026-03-02 08:15:00', 'INS',
     'admin', '001', NULL, 7, 1201),
    (1, 5, NULL, 'NUM_VALUE:30<>60', '2026-03-09 10:42:10', 'UPD', 'kissa', '001', 2, 7, 1288),
    (1, 5, NULL, 'NUM_VALUE:60<>45' || char(10) || 'DESCRIPTION:Figyelmeztetések<>Figyelmeztetések időköze',
     '2026-04-14 16:05:33', 'UPD', 'admin', '002', NULL, NULL, NULL),
    (1, 5, NULL, 'Ellenőrzés: a paraméter értéke rendben', '2026-04-20 09:00:00', 'CHK', 'nagyb', '002', 3, NULL,
     0),
    (1, 13, NULL, 'NUM_VALUE:0<>900', '2026-04-02 11:11:11', 'UPD', 'admin', '001', NULL, 7, 1300),
    (3, 7, NULL, 'CALENDAR_TIME_SCALE:15<>30', '2026-02-01 07:30:00', 'UPD', 'admin', '001', NULL, 7, NULL),
    (6, 4, NULL, 'ISO_CODE:CZK<>' || char(10) || 'NAME:Cseh korona<>', '2026-01-15 13:20:00', 'DEL', 'kissa', '001',
     2, 7, 1150),
    (10, 0, '6f1f0c2a-0000-4000-8000-000000000002', 'PHONE:<>+36 30 555 1234', '2026-03-20 12:00:00', 'UPD',
     'admin', '001', NULL, 7, NULL),
    (10, 2, '6f1f0c2a-0000-4000-8000-000000000002', 'SESSION_TIMEOUT:3600<>1800', '2026-03-21 12:30:00', 'UPD',
     'admin', '001', NULL, 7, NULL);
-- A guid-keyed entry carries no record id.
UPDATE mixed_log SET record_id = NULL WHERE table_id = 10 AND record_id = 0;

INSERT INTO zsm_function (function_code, description) VALUES ('event_log', 'Változásnapló megtekintése');
INSERT INTO zsm_user_right VALUES (1, 'event_log');
