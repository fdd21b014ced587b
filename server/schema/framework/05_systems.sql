-- The systems a server knows (systems.get) and its global configuration for the
-- workstations (systems.get_global_conf_data): systems to add, URLs that moved and
-- URLs that are gone. The demo systems listen nowhere, so a check shows them offline.

CREATE TABLE known_system (
    system_id        INTEGER PRIMARY KEY,
    instance_url     VARCHAR2(255),
    instance_name    VARCHAR2(255),
    meta_name        VARCHAR2(50),
    meta_description VARCHAR2(255),
    meta_version     VARCHAR2(50),
    source_url       VARCHAR2(255),
    source_name      VARCHAR2(255),
    data_version     VARCHAR2(50),
    available        VARCHAR2(1),   -- 'Y': listed as available
    listed           VARCHAR2(1),   -- 'Y': in the reply of systems.get
    global_conf      VARCHAR2(1)    -- 'Y': in the global configuration
);
INSERT INTO known_system (system_id, instance_url, instance_name, meta_name, meta_description, meta_version,
                          source_url, source_name, data_version, available, listed, global_conf)
VALUES (1, 'http://127.0.0.1:9/demo-service', 'Demo Service', 'qiro', 'Qiro demo service system', '3.972.02.07',
        NULL, NULL, '1', 'Y', 'Y', 'Y');
INSERT INTO known_system (system_id, instance_url, instance_name, meta_name, meta_description, meta_version,
                          source_url, source_name, data_version, available, listed, global_conf)
VALUES (2, 'http://127.0.0.1:9/demo-parts', 'Demo Parts', 'qiro', NULL, '3.972.02.06',
        NULL, NULL, '1', NULL, 'Y', 'Y');
INSERT INTO known_system (system_id, instance_url, instance_name, meta_name, meta_description, meta_version,
                          source_url, source_name, data_version, available, listed, global_conf)
VALUES (3, 'http://127.0.0.1:9/unnamed', NULL, NULL, NULL, NULL, NULL, NULL, '1', NULL, NULL, 'Y');
INSERT INTO known_system (system_id, instance_url, instance_name, meta_name, meta_description, meta_version,
                          source_url, source_name, data_version, available, listed, global_conf)
VALUES (4, NULL, 'No address', 'qiro', NULL, NULL, NULL, NULL, '1', NULL, NULL, 'Y');

CREATE TABLE moved_system_url (
    sort_order INTEGER PRIMARY KEY,
    url_source VARCHAR2(255),
    url_target VARCHAR2(255)
);
INSERT INTO moved_system_url (sort_order, url_source, url_target)
VALUES (1, 'http://old-dms.example:8080', 'http://new-dms.example:8080');
INSERT INTO moved_system_url (sort_order, url_source, url_target)
VALUES (2, 'http://half-moved.example:8080', NULL);

CREATE TABLE retired_system_url (
    sort_order INTEGER PRIMARY KEY,
    url        VARCHAR2(255)
);
INSERT INTO retired_system_url (sort_order, url) VALUES (1, 'http://retired-dms.example:8080');
INSERT INTO retired_system_url (sort_order, url) VALUES (2, NULL);
