-- Customers' complaints about the deals' vehicles, from opening (status 1) to closing
-- (status 2). The demo's new vehicle has one open complaint and one closed last month.
CREATE TABLE vhc_complaint_status (
    id INTEGER PRIMARY KEY
);
INSERT INTO vhc_complaint_status (id) VALUES (1), (2), (3);
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('vhc_complaint_status', 1, 1, NULL, 'Nyitott', NULL),
    ('vhc_complaint_status', 1, 2, NULL, 'Lezárt', NULL),
    ('vhc_complaint_status', 1, 3, NULL, 'Folyamatban', NULL),
    ('vhc_complaint_status', 2, 1, NULL, 'Open', NULL),
    ('vhc_complaint_status', 2, 2, NULL, 'Closed', NULL),
    ('vhc_complaint_status', 2, 3, NULL, 'In progress', NULL);

CREATE TABLE vhc_complaint (
    id                      INTEGER PRIMARY KEY,
    guid                    VARCHAR2(40),
    deleted                 VARCHAR2(1),
    ncar_basic_data_id      VARCHAR2(40),
    ucar_basic_data_id      VARCHAR2(40),
    status_id               INTEGER,
    user_id                 INTEGER,
    description             VARCHAR2(200),
    memo                    VARCHAR2(2000),
    value                   NUMBER,
    record_create_date      DATE,
    record_create_site_id   INTEGER,
    record_create_user_id   INTEGER,
    record_create_user_name VARCHAR2(100),
    record_modify_date      DATE,
    record_modify_site_id   INTEGER,
    record_modify_user_id   INTEGER,
    record_modify_user_name VARCHAR2(100),
    record_close_date       DATE,
    record_close_site_id    INTEGER,
    record_close_user_id    INTEGER,
    record_close_user_name  VARCHAR2(100)
);

INSERT INTO system_params (ref_id, code, params_type, flag, description)
SELECT 100, 'vhc_complaint_enabled', 'F', 'y', 'Jármű reklamációk'
 WHERE NOT EXISTS (SELECT 1 FROM system_params p WHERE p.code = 'vhc_complaint_enabled');

INSERT INTO vhc_complaint (id, guid, ncar_basic_data_id, status_id, user_id, description, memo, value,
    record_create_date, record_create_site_id, record_create_user_id, record_create_user_name,
    record_close_date, record_close_site_id, record_close_user_id, record_close_user_name)
VALUES
    (19751, 'CP19751-0000-4000-8000-000000019751', '3', 1, 2, 'Ajtókárpit nyikorog', 'Átadás utáni első héten',
     45000, datetime('now', '-6 day'), 1, 2, 'Kiss Anna', NULL, NULL, NULL, NULL),
    (19752, 'CP19752-0000-4000-8000-000000019752', '3', 2, 2, 'Hiányzó szőnyegkészlet', 'Pótolva', 18000,
     datetime('now', 'start of month', '-1 month', '+3 day'), 1, 2, 'Kiss Anna',
     datetime('now', 'start of month', '-1 month', '+8 day'), 1, 2, 'Kiss Anna');
